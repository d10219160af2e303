# The warnings every build shows, for gcc and clang alike. They are errors
# only where VELMAR_WERROR asks for it (scripts/test.sh does): a user's or a
# packager's build with another compiler version or other flags must not fail
# on a warning that version has learnt since.
option(VELMAR_WERROR "Treat the warnings in our own code as errors" OFF)

function(velmar_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             $<$<BOOL:${VELMAR_WERROR}>:-Werror>)
endfunction()
