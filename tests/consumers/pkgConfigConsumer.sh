#!/bin/sh
# The README's pkg-config lines: compiles consumer.c against the installed library and runs it,
# once finding the library through the run path recorded in the program and once through
# LD_LIBRARY_PATH.
# Usage: PKG_CONFIG_PATH=<prefix>/lib/pkgconfig pkgConfigConsumer.sh <cc> <pkg-config> <out dir>
set -eu
cc=$1 pkgconfig=$2 out=$3
flags=$("$pkgconfig" --cflags --libs r1234ze)
libdir=$("$pkgconfig" --variable=libdir r1234ze)
cd "$(dirname "$0")"
mkdir -p "$out"

"$cc" consumer.c $flags -Wl,-rpath,"$libdir" -o "$out/consumer_with_run_path"
"$out/consumer_with_run_path"

"$cc" consumer.c $flags -o "$out/consumer"
LD_LIBRARY_PATH="$libdir" "$out/consumer"
