# Sourced by the completion tests: bash-completion as an interactive shell
# has it, and `complete_line LINE`, which prints what Tab offers at the end
# of LINE, one candidate a line.
source /usr/share/bash-completion/bash_completion

complete_line() {
  local line=$1
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_TYPE=9
  read -ra COMP_WORDS <<< "$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local rule
  rule=$(complete -p "${COMP_WORDS[0]##*/}" 2>/dev/null) || {
    _completion_loader "${COMP_WORDS[0]##*/}"
    rule=$(complete -p "${COMP_WORDS[0]##*/}")
  }
  local function=${rule#*-F }
  function=${function%% *}
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# What `ean128 --help` lists as long options, sorted.
help_options() {
  "$1" --help | grep -oE '^ {1,6}(-[A-Za-z0-9], )?--[A-Za-z0-9][-A-Za-z0-9]*' | grep -oE -- '--[-A-Za-z0-9]+' | sort
}

# Checks what completing the program offers; prints each fault, returns 1 on any.
check_completion() {
  local program=$1 status=0 got want dir
  want=$(help_options "$program")
  got=$(complete_line "$program --")
  if [ "$got" != "$want" ]; then
    echo "ean128 --<Tab> offers:"; echo "$got"; echo "--help lists:"; echo "$want"; status=1
  fi
  got=$(complete_line "$program --format " | tr '\n' ' ')
  for format in text codes hri svg png; do
    [[ " $got" == *" $format "* ]] || { echo "--format <Tab> lacks $format: $got"; status=1; }
  done
  if grep -qx -- --lint <<< "$want"; then
    got=$(complete_line "$program --lint " | tr '\n' ' ')
    [ "$got" = "error off warn " ] || { echo "--lint <Tab> offers: $got"; status=1; }
  fi
  [ -z "$(complete_line "$program --module ")" ] || { echo "--module <Tab> offers values"; status=1; }
  [ "$(complete_line "$program -f co")" = codes ] || { echo "-f co<Tab> is not codes"; status=1; }
  [ "$(complete_line "$program --format=co")" = codes ] || { echo "--format=co<Tab> is not codes"; status=1; }
  dir=$(mktemp -d)
  touch "$dir/labels.txt"
  got=$(complete_line "$program --batch $dir/lab")
  [ "$got" = "$dir/labels.txt" ] || { echo "--batch FILE<Tab> offers '$got'"; status=1; }
  rm -rf "$dir"
  return $status
}
