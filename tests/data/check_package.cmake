# Builds the Debian package as a distribution would, with dpkg-buildpackage in
# a copy of the source tree, then lints it and reads it back: the tree as
# clean as before the build (git status shows nothing), no lintian
# finding, the project's version, the games section, the fonts and the Qt
# libraries among its dependencies, and every file a desktop looks for.
# Without the Debian packaging tools it is skipped: nothing here can judge the
# package without them.
foreach(tool dpkg-buildpackage dh lintian dpkg-deb git)
    find_program(${tool}_path ${tool})
    if(NOT ${tool}_path)
        message("Skipped: ${tool} is not installed (scripts/deps.sh test installs it)")
        return()
    endif()
endforeach()

# Everything but build trees, whose configured caches would mislead the copy's
# own configuration and whose size would only slow the copy down, and the
# ignore list, which says what a build may leave behind.
set(tree ${OUTPUT_DIR}/velmar)
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${tree})
file(GLOB entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^\\." AND NOT EXISTS ${SOURCE_DIR}/${entry}/CMakeCache.txt)
        file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${tree})
    endif()
endforeach()
file(COPY ${SOURCE_DIR}/.gitignore DESTINATION ${tree})

# The copy as a checkout of its own, so that git can tell what the build adds.
function(git)
    execute_process(COMMAND ${git_path} -c user.name=velmar -c user.email=velmar@localhost ${ARGN}
                    WORKING_DIRECTORY ${tree} OUTPUT_VARIABLE out ERROR_VARIABLE out
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "git ${ARGN} failed (${status}):\n${out}")
    endif()
    set(git_output "${out}" PARENT_SCOPE)
endfunction()
git(init --quiet)
git(add --all)
git(commit --quiet --message "the tree before the build")

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# As many jobs as a build of the project itself would run: nproc, unlike
# CMake's count of the machine's cores, honours the processor affinity.
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
else()
    execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
set(ENV{DEB_BUILD_OPTIONS} parallel=${jobs})
execute_process(COMMAND ${dpkg-buildpackage_path} -us -uc -b WORKING_DIRECTORY ${tree}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildpackage failed (${status}):\n${log}")
endif()
# What the build left in the tree that .gitignore does not name would show in
# a packager's git status.
git(status --porcelain --untracked-files=all)
if(NOT git_output STREQUAL "")
    message(SEND_ERROR "the package build left the tree changed:\n${git_output}")
endif()

set(package ${OUTPUT_DIR}/velmar_${VERSION}_${arch}.deb)
if(NOT EXISTS ${package})
    file(GLOB made ${OUTPUT_DIR}/*.deb)
    message(FATAL_ERROR "no ${package}; dpkg-buildpackage made ${made}")
endif()

# Informational findings count too: hardening that did not reach the binary
# shows only there.
execute_process(COMMAND ${lintian_path} --display-info --fail-on error,warning,info
                        ${OUTPUT_DIR}/velmar_${VERSION}_${arch}.changes
                RESULT_VARIABLE status OUTPUT_VARIABLE findings ERROR_VARIABLE errors)
message("lintian (${status}):\n${findings}")
if(NOT status EQUAL 0)
    message(SEND_ERROR "lintian found something (${status}):\n${findings}${errors}")
endif()

function(control_field field out)
    execute_process(COMMAND ${dpkg-deb_path} --field ${package} ${field}
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

control_field(Version version)
control_field(Section section)
control_field(Depends depends)
if(NOT version STREQUAL VERSION OR NOT section STREQUAL "games")
    message(SEND_ERROR "version ${version} in section '${section}': expected ${VERSION} in games")
endif()
# The fonts the board is drawn with show in no link, so dpkg-shlibdeps cannot
# find them; the Qt libraries it must.
foreach(dependency fonts-liberation2 libqt6widgets6)
    if(NOT depends MATCHES "(^|, )${dependency}( |,|$)")
        message(SEND_ERROR "Depends: ${depends}\nlacks ${dependency}")
    endif()
endforeach()

execute_process(COMMAND ${dpkg-deb_path} --contents ${package} OUTPUT_VARIABLE contents
                COMMAND_ERROR_IS_FATAL ANY)
set(missing)
foreach(path IN LISTS EXPECTED)
    string(FIND "${contents}" " ./usr/${path}\n" at)
    if(at EQUAL -1)
        list(APPEND missing /usr/${path})
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(SEND_ERROR "the package lacks\n  ${missing}\nit holds:\n${contents}")
endif()
