#!/usr/bin/env bash
# Checks every tracked C++ file against the .clang-format at the root and
# names the files whose layout differs; `clang-format -i FILE` fixes one.
# Without clang-format there is nothing to check with, and it says so.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
    echo "check-format: clang-format is not installed; format not checked" >&2
    exit 0
fi

differ=()
while IFS= read -r -d '' file; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')

if [[ ${#differ[@]} -gt 0 ]]; then
    echo "check-format: these files differ from .clang-format:" >&2
    printf '    %s\n' "${differ[@]}" >&2
    exit 1
fi
