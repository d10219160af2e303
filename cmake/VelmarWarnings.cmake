# Warnings are errors in our own code, for gcc and clang alike.
function(velmar_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()
