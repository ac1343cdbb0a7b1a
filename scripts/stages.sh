# Stage times for the test scripts, sourced by them. `stage NAME` ends the
# stage that ran since the last call (or since sourcing) under NAME and
# prints its time; the outermost script prints every stage's time at its
# exit, so that a slow stage shows at once. Nested scripts add to the same
# list through KELO_STAGE_LOG.
if [[ -z ${KELO_STAGE_LOG:-} ]]; then
  KELO_STAGE_LOG=$(mktemp "${TMPDIR:-/tmp}/kelo-stages.XXXXXX")
  export KELO_STAGE_LOG
  kelo_stage_started_run=$SECONDS
  kelo_stage_report() {
    local status=$?
    echo "== stage times"
    cat "$KELO_STAGE_LOG"
    printf '%-40s %6d s\n' "all" $((SECONDS - kelo_stage_started_run))
    rm -f "$KELO_STAGE_LOG"
    return $status
  }
  trap kelo_stage_report EXIT
fi
kelo_stage_started=$SECONDS
stage() {
  local line
  line=$(printf '%-40s %6d s' "$1" $((SECONDS - kelo_stage_started)))
  echo "== stage: $line"
  echo "$line" >> "$KELO_STAGE_LOG"
  kelo_stage_started=$SECONDS
}
