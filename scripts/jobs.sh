# shellcheck shell=bash
# Sourced by the scripts that build or test with several jobs at once.
#   jobs_asked VARIABLE KIND DEFAULT
# Sets `jobs` to the number of jobs the environment variable VARIABLE asks for, or to DEFAULT when
# it is unset or empty. A value that is no number of jobs ends the script with status 1 and says
# so on standard error, naming KIND ("build", "test").
jobs_asked() {
  local variable=$1 kind=$2 default=$3
  jobs=${!variable:-$default}
  if ! [[ $jobs =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "$(basename "$0"): $variable is \"$jobs\", which is no number of $kind jobs (1 to 9999)" >&2
    exit 1
  fi
}
