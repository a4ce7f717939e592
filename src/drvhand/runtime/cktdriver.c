/* Driver run-time library linked into cktfunc simulators. */
int cktdriver_version(void) { return 1; }
