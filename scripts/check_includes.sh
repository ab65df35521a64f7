#!/usr/bin/env bash
# The folders of the game include each other one way only:
#   app -> scenes -> services, flow, play -> board -> common -> engine;  content -> engine;  engine/sdl -> engine.
# services, flow and play may include each other; only app/ includes engine/sdl/; engine/ includes nothing of
# the game. Every include of our own names its folder ("board/JewelObj.h"). tests/ and bench/ are not checked.
#
#   scripts/check_includes.sh           names every include that breaks a rule; fails if there is one
#   scripts/check_includes.sh --edges   counts the includes from each folder into each other folder
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders each folder may include besides itself.
declare -A allowed=(
  [engine]=""
  [engine/sdl]="engine"
  [common]="engine"
  [board]="common engine"
  [play]="flow services board common engine"
  [flow]="play services board common engine"
  [services]="play flow board common engine"
  [content]="engine"
  [scenes]="services flow play board common content engine"
  [tools]="scenes services flow play board common content engine"
  [app]="scenes services flow play board common content engine engine/sdl"
)
checked=(engine common board play flow services content scenes tools app)

# The folder a path belongs to: its first component, engine/sdl being a folder of its own.
folder_of() {
  case $1 in
    engine/sdl/*) echo engine/sdl ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

# Every include of our own in the checked folders, as "file<TAB>line<TAB>included path".
includes() {
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${checked[@]}" |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1\t\2\t\3/'
}

if [[ ${1:-} == --edges ]]; then
  includes | while IFS=$'\t' read -r file _ path; do
    from=$(folder_of "$file") to=$(folder_of "$path")
    [[ -n $to && $from != "$to" ]] && echo "$from -> $to"
  done | sort | uniq -c | sort -k2
  exit 0
fi

broken=0
while IFS=$'\t' read -r file line path; do
  from=$(folder_of "$file") to=$(folder_of "$path")
  if [[ -z $to ]]; then
    echo "$file:$line: #include \"$path\": name the folder of the header"
    broken=1
    continue
  fi
  [[ $from == "$to" ]] && continue
  if [[ ! " ${allowed[$from]} " == *" $to "* ]]; then
    echo "$file:$line: #include \"$path\": $from/ may include only ${allowed[$from]:-nothing outside itself}"
    broken=1
  fi
done < <(includes)
if [[ $broken == 0 ]]; then
  echo "Every include points the allowed way."
fi
exit $broken
