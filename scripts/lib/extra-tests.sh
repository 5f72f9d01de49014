#!/usr/bin/env bash
# Extra checks scripts/test runs after the unit tests: one minute of fuzzing the save reader.
set -euo pipefail
"$(dirname "$0")/../fuzz" "${BW_FUZZ_SECONDS:-60}"
