#!/usr/bin/env bash
# Builds the Qt that the Windows program is built against, once per machine,
# and prints the folder it is installed in.
#
# The source is Debian's own qt6-base source package, of the same version as
# the installed Qt host tools (qt6-base-dev-tools), fetched by apt from a
# deb-src entry for the archives and suites this machine's apt already uses.
# apt checks it against the archive's signed index and refuses anything else;
# nothing here overrides that. The system's apt configuration is left alone:
# the entry, the lists and the download live in a private folder.
#
# It is cross-built with MinGW-w64 (posix threads) and Debian's Qt host tools,
# and installed into
#   ${XDG_CACHE_HOME:-$HOME/.cache}/kelvaro/qt-<version>-<hash of the options>
# A folder that is complete (it holds .kelvaro-complete) is reused as it is;
# a change of version, options or compiler gives a new folder.
#
#   build-qt-windows.sh            build when missing, print the folder
#   build-qt-windows.sh --folder   print the folder without building
#   build-qt-windows.sh --check    exit 0 when the folder is complete
# Progress goes to standard error; the build's log is kept beside the folder.
set -euo pipefail

jobs=${KELVARO_QT_JOBS:-$(nproc)}
mingw=x86_64-w64-mingw32

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
if [ -z "$host_version" ]; then
  echo "build-qt-windows.sh: the Qt host tools are missing (Debian package qt6-base-dev-tools)" >&2
  exit 1
fi
qt_version=${host_version%%+*}
qt_version=${qt_version#*:}

# What is built. Every line is part of the folder's name, through the hash.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  # Debian's source leaves out the Wintab header.
  -DFEATURE_tabletevent=OFF
  # The windows platform plugin of this Qt does not build without OpenGL.
  -DINPUT_opengl=dynamic
)
toolchain="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $mingw-gcc-posix)
set(CMAKE_CXX_COMPILER $mingw-g++-posix)
set(CMAKE_RC_COMPILER $mingw-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$mingw)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"
compiler=$("$mingw-g++-posix" --version 2>/dev/null | head -n 1 || true)
if [ -z "$compiler" ]; then
  echo "build-qt-windows.sh: MinGW-w64 is missing (Debian package g++-mingw-w64-x86-64-posix)" >&2
  exit 1
fi
hash=$(printf '%s\n' "$host_version" "$compiler" "$toolchain" "${options[@]}" | sha256sum | cut -c1-12)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/kelvaro"
folder="$cache_root/qt-$qt_version-$hash"

case "${1:-}" in
  --folder)
    echo "$folder"
    exit 0
    ;;
  --check)
    [ -f "$folder/.kelvaro-complete" ]
    exit
    ;;
esac

if [ -f "$folder/.kelvaro-complete" ]; then
  echo "$folder"
  exit 0
fi

mkdir -p "$cache_root"
# One build at a time: a second caller waits for the first and reuses it.
exec 9>"$folder.lock"
flock 9
if [ -f "$folder/.kelvaro-complete" ]; then
  echo "$folder"
  exit 0
fi

work=$(mktemp -d "$cache_root/build-qt.XXXXXX")
trap 'rm -rf "$work"' EXIT
log="$folder.log"
: >"$log"
echo "Building Qt $qt_version for Windows into $folder (log: $log)" >&2
start=$(date +%s)

# A deb-src entry for each archive and suite the machine's apt reads binary
# packages from, in a private apt folder.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT) $(TARGET_OF)' |
  awk '$4 == "deb" { print "deb-src", $1, $2, $3 }' | sort -u >"$apt_dir/sources.list.d/source.list"
if [ ! -s "$apt_dir/sources.list.d/source.list" ]; then
  echo "build-qt-windows.sh: apt names no archive to take the source from" >&2
  exit 1
fi
apt_options=(
  -o Dir::Etc::SourceList=/dev/null
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
)
# Nothing unsigned: apt's own defaults, said once more.
apt_options+=(-o APT::Get::AllowUnauthenticated=false -o Acquire::AllowInsecureRepositories=false
  -o Acquire::AllowDowngradeToInsecureRepositories=false)
if [ "$(id -u)" -eq 0 ]; then
  apt_options+=(-o APT::Sandbox::User=root)
fi
apt-get "${apt_options[@]}" -qq update >>"$log" 2>&1 || {
  echo "build-qt-windows.sh: apt could not read the archives' source lists (see $log)" >&2
  exit 1
}
mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_options[@]}" -qq source "qt6-base=$host_version") >>"$log" 2>&1 || {
  echo "build-qt-windows.sh: apt could not fetch and check qt6-base $host_version (see $log)" >&2
  exit 1
}
source_dir=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ -z "$source_dir" ]; then
  echo "build-qt-windows.sh: the source package did not unpack (see $log)" >&2
  exit 1
fi

# Installed straight into its folder (the installed files name it); the
# folder counts only once it is marked complete.
rm -rf "$folder"
mkdir -p "$folder"
printf '%s' "$toolchain" >"$folder/mingw-toolchain.cmake"
# The compiler cache would keep gigabytes of objects that one build uses once.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
cmake -G Ninja -S "$source_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$folder/mingw-toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$folder" \
  "${options[@]}" >>"$log" 2>&1 || {
  echo "build-qt-windows.sh: configuring Qt failed (see $log)" >&2
  exit 1
}
cmake --build "$work/build" -j"$jobs" >>"$log" 2>&1 || {
  echo "build-qt-windows.sh: building Qt failed (see $log)" >&2
  exit 1
}
cmake --install "$work/build" >>"$log" 2>&1 || {
  echo "build-qt-windows.sh: installing Qt failed (see $log)" >&2
  exit 1
}
echo "source $host_version, $(($(date +%s) - start)) s" >"$folder/.kelvaro-complete"
echo "Qt for Windows built in $(($(date +%s) - start)) s" >&2
echo "$folder"
