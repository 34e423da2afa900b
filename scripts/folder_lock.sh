# shellcheck shell=bash
# Sourced by the scripts whose runs take turns on a folder.
#   folder_lock FD FOLDER WAITING ADVICE
# Locks FOLDER, opened as descriptor FD, for this script until it lets go or ends. When another
# run holds the lock, WAITING (unless empty) is said on standard output first. A file system
# that refuses locks (NFS may, on a folder opened for reading) ends the script with status 1 and
# a message on standard error that names the folder and gives ADVICE; flock's own words come in
# brackets.
folder_lock() {
  local fd=$1 folder=$2 waiting=$3 advice=$4 said status=0
  # flock gives status 1 only for a lock held elsewhere; its errors have statuses of 64 and up.
  said=$(flock -n "$fd" 2>&1) || status=$?
  if [ "$status" -eq 1 ]; then
    [ -z "$waiting" ] || echo "$waiting"
    status=0
    said=$(flock "$fd" 2>&1) || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    echo "$(basename "$0"): cannot lock $folder, as runs at once must take turns: its file system" \
      "refuses locks (as NFS may) [${said:-flock status $status}]. $advice" >&2
    exit 1
  fi
}
