#!/usr/bin/env bash
# completion_test.sh EAN128 COMPLETION_FILE
# The completion file, sourced as bash-completion would: ean128 --<Tab>
# offers exactly the options of --help, --format its formats, and FILE
# arguments the files.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/completion.sh"
source "$2"
check_completion "$1" && echo "completion offers: $(complete_line "$1 --" | tr '\n' ' ')"
