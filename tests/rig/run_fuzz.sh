#!/bin/sh
# Runs a libFuzzer target for a bounded time: CORVANE_FUZZ_SECONDS (default 10) over its corpus.
# New inputs go to a scratch folder, so the corpus in the tree stays small.
fuzzer=$1
corpus=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
set -- -max_total_time="${CORVANE_FUZZ_SECONDS:-10}" -timeout=10 -rss_limit_mb=2048 "$scratch"
[ -n "$corpus" ] && [ -d "$corpus" ] && set -- "$@" "$corpus"
exec "$fuzzer" "$@"
