# Builds the Debian package from the build tree into a folder of its own and
# reads it back: its name and version, the files a desktop looks for under
# /usr, the program, and dependencies that include the fonts and, once there
# is a program, the libraries dpkg-shlibdeps found for it.
find_program(DPKG_DEB dpkg-deb REQUIRED)

file(REMOVE_RECURSE ${OUTPUT_DIR})
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${OUTPUT_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed (${status}):\n${log}")
endif()
file(GLOB packages ${OUTPUT_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${packages}\n${log}")
endif()

function(control_field field out)
    execute_process(COMMAND ${DPKG_DEB} --field ${packages} ${field}
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

control_field(Package name)
control_field(Version version)
control_field(Architecture arch)
control_field(Section section)
control_field(Depends depends)
get_filename_component(file_name ${packages} NAME)
if(NOT name STREQUAL "velmar" OR NOT version STREQUAL VERSION OR NOT section STREQUAL "games")
    message(SEND_ERROR "package ${name} ${version} in section '${section}': "
                       "expected velmar ${VERSION} in games")
endif()
if(NOT file_name STREQUAL "velmar_${VERSION}_${arch}.deb")
    message(SEND_ERROR "package file is named ${file_name}")
endif()

if(NOT depends MATCHES "(^|, )fonts-liberation2(,|$)")
    message(SEND_ERROR "Depends: ${depends}\nlacks the fonts-liberation2 package")
endif()
if(PROGRAM AND NOT depends MATCHES "(^|, )libqt6widgets6")
    message(SEND_ERROR "Depends: ${depends}\nlacks the Qt libraries: did dpkg-shlibdeps run?\n${log}")
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE contents
                COMMAND_ERROR_IS_FATAL ANY)
set(missing)
foreach(path IN LISTS EXPECTED PROGRAM)
    string(FIND "${contents}" " ./usr/${path}\n" at)
    if(at EQUAL -1)
        list(APPEND missing /usr/${path})
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(SEND_ERROR "the package lacks\n  ${missing}\nit holds:\n${contents}")
endif()
