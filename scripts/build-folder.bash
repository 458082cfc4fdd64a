# Sourced by scripts/play and scripts/test, from the checkout's top folder:
#   prepare_build_folder NAME       NAME: the script, for its messages
# Takes the build folder (KORVANE_BUILD_DIR, by default build) for this
# script alone, waiting while another play or test holds it, remakes it
# where it was made for another checkout or another place (a checkout that
# was moved or copied), installs what is missing and configures it. Sets
# BUILD_DIR. The hold lasts while file descriptor 9 stays open: run
# commands with 9>&- so nothing they leave running keeps it, and close it
# (exec 9>&-) to let the next one in.

# Whether two paths name one existing folder.
same_folder() {
  [ -n "$1" ] && [ -d "$1" ] && [ -d "$2" ] && [ "$(cd "$1" && pwd -P)" = "$(cd "$2" && pwd -P)" ]
}

prepare_build_folder() {
  local who=$1
  BUILD_DIR=${KORVANE_BUILD_DIR:-build}
  while [ "${#BUILD_DIR}" -gt 1 ] && [ "${BUILD_DIR%/}" != "$BUILD_DIR" ]; do BUILD_DIR=${BUILD_DIR%/}; done
  local parent base
  parent=$(dirname "$BUILD_DIR")
  base=$(basename "$BUILD_DIR")
  mkdir -p "$parent"
  # The lock lies beside the build folder, so remaking the folder keeps it.
  exec 9>>"$parent/.$base.lock"
  if ! flock -n 9; then
    echo "$who: waiting while another scripts/play or scripts/test uses $BUILD_DIR" >&2
    flock 9
  fi
  local cache="$BUILD_DIR/CMakeCache.txt"
  if [ -f "$cache" ]; then
    local home made_in
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    made_in=$(sed -n 's/^CMAKE_CACHEFILE_DIR:INTERNAL=//p' "$cache")
    if ! same_folder "$home" . || ! same_folder "$made_in" "$BUILD_DIR"; then
      local here there
      here=$(pwd -P)
      there=$(cd "$BUILD_DIR" && pwd -P)
      case "$here/" in
        "$there"/*)  # the checkout itself, or a folder above it: never removed
          echo "$who: $BUILD_DIR was made for ${home:-another checkout}; it holds this checkout, so remove its CMakeCache.txt by hand" >&2
          exit 1 ;;
      esac
      if same_folder "$home" .; then
        echo "$who: $BUILD_DIR was made in ${made_in:-another place}; making it afresh" >&2
      else
        echo "$who: $BUILD_DIR was made for the checkout in ${home:-another place}; making it afresh" >&2
      fi
      rm -rf "$BUILD_DIR"
    fi
  fi
  scripts/install-deps 9>&-
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null 9>&-
}
