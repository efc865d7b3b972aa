# Sourced by the with-*.sh runners: a private temporary folder for a server that
# is started for CMD, and its end: CMD and the server are stopped and the folder
# removed whatever CMD does.
#   private_folder NAME                 makes $dir, with $dir/runtime as XDG_RUNTIME_DIR
#   await_server WHO WHAT LOG STEP READY...
#                                       waits until READY... succeeds while $server_pid lives
#   run_cmd CMD...                      runs CMD and exits with its status

server_pid=""
cmd_pid=""

stop_process() {
  [[ -n "$1" ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop_process "$cmd_pid"
  stop_process "$server_pid"
  rm -rf "$dir"
}

private_folder() {
  dir=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap cleanup EXIT
  trap 'exit 130' INT TERM
  mkdir -p "$dir/runtime" "$dir/config"
  chmod 700 "$dir/runtime"
  export XDG_RUNTIME_DIR="$dir/runtime"
}

# WHO names the runner in its messages, WHAT the server; LOG is shown if the
# server ends before it answers; READY... is tried up to 100 times, STEP s apart.
await_server() {
  local who=$1 what=$2 log=$3 step=$4
  shift 4
  for _ in $(seq 1 100); do
    "$@" && return 0
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "$who: $what did not start:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep "$step"
  done
  "$@" || { echo "$who: $what does not answer" >&2; exit 1; }
}

run_cmd() {
  local status=0
  "$@" &
  cmd_pid=$!
  wait "$cmd_pid" || status=$?
  cmd_pid=""
  exit "$status"
}
