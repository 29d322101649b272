#!/usr/bin/env bash
# Builds a Debian source package with pbuilder in a clean chroot of this
# machine's Debian release, made with debootstrap from the package archive
# this machine's apt reads; then, in that chroot, runs the packages'
# autopkgtest and installs and removes them (hooks/B10installed). The base
# tarball and the downloaded packages are kept in
# ${XDG_CACHE_HOME:-~/.cache}/kelvaro/pbuilder, one tarball for each archive
# and release; a tarball older than a week is brought up to date first.
#
# usage: chroot.sh DSC RESULTS JOBS   (as root)
set -euo pipefail
dsc=$1 results=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
# Exit code 77: the test command counts the build as skipped.
[ "$(id -u)" -eq 0 ] || { echo "the chroot build needs root (pbuilder)"; exit 77; }
# shellcheck disable=SC1091
. /etc/os-release
dist=$VERSION_CODENAME
arch=$(dpkg --print-architecture)

# The archive's suites of this release (the release itself, its updates, its
# security updates) as apt knows them, with their components.
mapfile -t suites < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
  "Created-By: Packages" "Architecture: $arch" |
  awk -v d="$dist" '$2 == d || index($2, d "-") == 1' | sort -u |
  awk '{k = $1 " " $2; c[k] = (k in c) ? c[k] " " $3 : $3} END {for (k in c) print k, c[k]}' | sort)
mirror="" components="" other=""
for line in "${suites[@]}"; do
  read -r uri suite comps <<<"$line"
  if [ "$suite" = "$dist" ]; then
    mirror=$uri components=$comps
  else
    other="${other:+$other|}deb $uri $suite $comps"
  fi
done
[ -n "$mirror" ] || { echo "apt knows no archive of $dist"; exit 1; }
# apt's settings of this machine that the chroot needs to reach the same
# archive: proxies, and whether a Release file's dates are checked.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/apt/apt.conf.d"
apt-config dump | grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy) ' \
  >"$work/apt/apt.conf.d/50archive" || true

# pbuilder and the chroot see nothing of the caller's environment but the proxies.
clean_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$HOME" LC_ALL=C.UTF-8)
for name in http_proxy https_proxy no_proxy; do
  [ -z "${!name:-}" ] || clean_env+=("$name=${!name}")
done

cache=${XDG_CACHE_HOME:-$HOME/.cache}/kelvaro/pbuilder
mkdir -p "$cache/aptcache"
key=$(printf '%s\n' "$mirror" "$components" "$other" | cat - "$work/apt/apt.conf.d/50archive" |
  sha256sum | cut -c1-12)
base="$cache/$dist-$arch-$key.tgz"
options=(--basetgz "$base" --aptcache "$cache/aptcache" --aptconfdir "$work/apt")
if [ ! -f "$base" ]; then
  echo "making the chroot's base tarball $base from $mirror"
  "${clean_env[@]}" pbuilder create "${options[@]/#$base/$base.part}" --distribution "$dist" --architecture "$arch" \
    --mirror "$mirror" --components "$components" --othermirror "$other" >"$work/create.log" 2>&1 ||
    { tail -n 40 "$work/create.log"; rm -f "$base.part"; exit 1; }
  mv "$base.part" "$base"
elif [ -n "$(find "$base" -mtime +7)" ]; then
  "${clean_env[@]}" pbuilder update "${options[@]}" >"$work/update.log" 2>&1 || { tail -n 40 "$work/update.log"; exit 1; }
fi

echo "building $(basename "$dsc") in the chroot"
mkdir -p "$results"
"${clean_env[@]}" pbuilder build "${options[@]}" --buildresult "$results" --hookdir "$here/hooks" \
  --debbuildopts "-j$jobs" "$dsc" >"$work/build.log" 2>&1 || { tail -n 80 "$work/build.log"; exit 1; }
sed -n '/^autopkgtest summary/,/^end of summary/p; /^upgraded from/p; /^installed and removed/p' "$work/build.log"
