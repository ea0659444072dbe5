#!/usr/bin/env bash
# Installs, from Debian's archive, the packages the build and the tests need that are missing.
# Run as root (or through sudo). Extra package names may be given as arguments.
set -euo pipefail

# The Debian package's check (scripts/test_package.sh) builds it with dpkg-dev, looks at it with
# file, validates it with desktop-file-utils and appstream, and installs its fonts. Car packs are
# read through libarchive; the pack bench sets it beside bsdtar (libarchive-tools). The tests of
# game folders on FAT, exFAT and NTFS make and mount images of them through FUSE (as root).
packages=(cmake g++ ninja-build qt6-base-dev libjpeg62-turbo-dev libjpeg-turbo-progs
  libarchive-dev libarchive-tools libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev file
  desktop-file-utils appstream fonts-liberation2 dosfstools fusefat exfatprogs exfat-fuse ntfs-3g
  "$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
