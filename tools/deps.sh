#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running ORVEX need; skips what is present.
# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz targets of tests/fuzz.
# FFTW 3 is the yardstick that bench/FourierBench.cpp measures the program's own transform against;
# poppler-utils' pdftotext reads back the text that the print tests write to PDF files.
set -euo pipefail
PKGS=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev libgmock-dev
      libbenchmark-dev libfftw3-dev fontconfig fonts-dejavu-core fonts-dejavu-extra clang-14
      libclang-rt-14-dev poppler-utils)
missing=()
for p in "${PKGS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
