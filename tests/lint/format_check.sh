#!/usr/bin/env bash
# Fails when a tracked C++ file does not match .clang-format, naming the file
# and the first lines clang-format would change.
set -euo pipefail
root=${1:?usage: format_check.sh SOURCE_ROOT}
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
else
  mapfile -t files < <(find src tests bench web -name '*.cpp' -o -name '*.h' -o -name '*.c' \
    | grep -v node_modules)
fi
status=0
for file in "${files[@]}"; do
  [[ -f "$file" ]] || continue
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
