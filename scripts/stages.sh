# Stage times for the test scripts, sourced by them. `stage NAME [BUDGET]`
# ends the stage that ran since the last call (or since sourcing) under NAME
# and prints its time, and its budget in seconds where one is given; the
# outermost script prints every stage's time at its exit, so that a slow
# stage shows at once, with by how much a stage ran over its budget. A stage
# over its budget fails nothing: the budgets say where the run's time is
# meant to go (CI's limit is 90 minutes on eight cores, its goal half of
# that) and show which stage grew. Nested scripts add to the same list
# through KELO_STAGE_LOG.
# `set_up` runs scripts/setup.sh once a run, however the scripts nest
# (its npm install alone takes seconds each time).
if [[ -z ${KELO_STAGE_LOG:-} ]]; then
  KELO_STAGE_LOG=$(mktemp "${TMPDIR:-/tmp}/kelo-stages.XXXXXX")
  export KELO_STAGE_LOG
  kelo_stage_started_run=$SECONDS
  kelo_stage_report() {
    local status=$?
    echo "== stage times"
    cat "$KELO_STAGE_LOG"
    printf '%-48s %6d s\n' "all" $((SECONDS - kelo_stage_started_run))
    rm -f "$KELO_STAGE_LOG"
    return $status
  }
  trap kelo_stage_report EXIT
fi
kelo_stage_started=$SECONDS
stage() {
  local name=$1 budget=${2:-}
  local took=$((SECONDS - kelo_stage_started))
  local line
  line=$(printf '%-48s %6d s' "$name" "$took")
  if [[ -n $budget ]]; then
    line+=$(printf '   budget %5d s' "$budget")
    if ((took > budget)); then
      line+=$(printf ', %d s over' $((took - budget)))
    fi
  fi
  echo "== stage: $line"
  echo "$line" >> "$KELO_STAGE_LOG"
  kelo_stage_started=$SECONDS
}

set_up() {
  if [[ -z ${KELO_SET_UP_DONE:-} ]]; then
    "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
    export KELO_SET_UP_DONE=1
  fi
}
