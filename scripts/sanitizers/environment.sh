# Sourced by ./test --sanitize and scripts/soak.sh: how the sanitized programs report.
# A memory error, a leak or undefined behaviour ends the program that has it; the files
# beside this one list the only exceptions, each with its reason.
sanitizer_settings=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$sanitizer_settings/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizer_settings/ubsan.supp"
unset sanitizer_settings
