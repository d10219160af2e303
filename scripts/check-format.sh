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

files=()
while IFS= read -r -d '' file; do
    files+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h')
[[ ${#files[@]} -eq 0 ]] && exit 0

# One run over every file: starting clang-format costs more than checking a
# file. Only when that run finds a difference is each file checked alone, to
# name the ones that differ.
clang-format --dry-run -Werror "${files[@]}" >/dev/null 2>&1 && exit 0

differ=()
for file in "${files[@]}"; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if [[ ${#differ[@]} -eq 0 ]]; then
    # No one file differs, so the run failed for a reason of its own: show it.
    clang-format --dry-run -Werror "${files[@]}" >/dev/null
    exit 1
fi
echo "check-format: these files differ from .clang-format:" >&2
printf '    %s\n' "${differ[@]}" >&2
exit 1
