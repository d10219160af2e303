# The Debian changelog is written by hand, so its newest entry is the one
# place the version and the release day could drift from the project's.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${CHANGELOG} head LIMIT_COUNT 1)
if(NOT head MATCHES "^velmar \\(([^)]+)\\) ")
    message(FATAL_ERROR "the changelog begins with '${head}', not 'velmar (version) ...'")
endif()
set(version ${CMAKE_MATCH_1})
if(NOT version STREQUAL VERSION)
    message(SEND_ERROR "the changelog's newest entry is ${version}; the project is ${VERSION}")
endif()

# The newest entry ends with the first trailer line, dated in RFC 5322 form.
file(STRINGS ${CHANGELOG} trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "the changelog's newest entry has no dated trailer line: '${trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
set(month_name ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month_name} month)
math(EXPR month "${month} + 1")
# Zero-padded, as in the AppStream release date.
string(LENGTH "${day}" day_length)
if(day_length EQUAL 1)
    set(day 0${day})
endif()
if(month LESS 10)
    set(month 0${month})
endif()
if(NOT "${year}-${month}-${day}" STREQUAL RELEASE_DATE)
    message(SEND_ERROR "the changelog dates ${version} ${year}-${month}-${day}; "
                       "the project's release date is ${RELEASE_DATE}")
endif()
