# Sourced where the sanitized programs run (./test --sanitize, scripts/soak.sh).
#
# Mesa unloads its software driver when the last X display of a process closes. What the
# driver keeps for the whole process (small lists it never frees) is then referenced from
# nowhere and reported as leaked, from code in a module that is gone: no suppression can
# name it. Loaded before the program starts, the driver stays until the process ends and
# what it keeps is still reachable. The sanitizer's check that it comes first among the
# libraries must then be off: the driver defines none of the functions it intercepts.
gl_driver=/usr/lib/$(gcc -print-multiarch 2>/dev/null)/dri/swrast_dri.so
if [ -f "$gl_driver" ]; then
  export LD_PRELOAD="$gl_driver${LD_PRELOAD:+:$LD_PRELOAD}"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
fi
unset gl_driver
