#!/usr/bin/env bash
# Fails when a tracked C++ file does not match .clang-format, naming the file
# and the first lines clang-format would change.
set -euo pipefail
root=${1:?usage: format_check.sh SOURCE_ROOT}
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t listed < <(git ls-files '*.cpp' '*.h' '*.c')
else
  mapfile -t listed < <(find src tests bench web -name '*.cpp' -o -name '*.h' -o -name '*.c' \
    | grep -v node_modules)
fi
files=()
for file in "${listed[@]}"; do
  [[ -f "$file" ]] && files+=("$file")
done
(( ${#files[@]} > 0 )) || exit 0
# One clang-format for the whole tree: starting it costs more than a file.
# Only when something is off is each file checked on its own, for the report.
if clang-format-14 --style=file --dry-run --Werror "${files[@]}" >/dev/null 2>&1; then
  exit 0
fi
status=0
for file in "${files[@]}"; do
  if ! clang-format-14 --style=file --dry-run --Werror "$file" 2>/tmp/format_check.$$; then
    head -n 6 /tmp/format_check.$$
    status=1
  fi
done
rm -f /tmp/format_check.$$
if [[ $status -ne 0 ]]; then
  echo "Run clang-format-14 -i on the files above." >&2
fi
exit $status
