#!/usr/bin/env bash
# The manual page and the bash completion of quillory-cli cover every command
# and option that `quillory-cli --help` lists, and the completion offers the
# right words and files where a person presses Tab.
set -euo pipefail

: "${QUILLORY_CLI:?}" "${COMPLETION:?}" "${MANUAL:?}"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Each command's first usage line: "  NAME ARGUMENTS...", between "Commands:" and the options.
usage=$("$QUILLORY_CLI" --help)
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$usage" | grep -E '^  [a-z]' | awk '{print $1}' | sort -u)
[ -n "$commands" ] || fail "no commands found in the usage text"
# The options of a command's usage lines: its first, and the ones that go on with "[".
options_of() {
    sed -n '/^Commands:/,/^$/p' <<<"$usage" |
        awk -v command="$1" '$0 ~ "^  " command " " { on = 1; print; next } on && /^ +\[/ { print; next } { on = 0 }' |
        tr ' []|' '\n\n\n\n' | grep -E '^-' | sort -u
}

# shellcheck source=/dev/null
source "$COMPLETION"
# What the completion offers for a command line whose last word is being typed.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _quillory_cli
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect_completion() {
    local expected=$1
    shift
    local actual
    actual=$(complete_words "$@")
    [ "$actual" = "$expected" ] || fail "completing '$*' gave '${actual//$'\n'/ }', not '${expected//$'\n'/ }'"
}

expect_completion "$(printf '%s\n' $commands --help --version | sort)" quillory-cli ''
for command in $commands; do
    offered=$(complete_words quillory-cli "$command" -)
    for option in $(options_of "$command"); do
        grep -qxF -- "$option" <<<"$offered" || fail "the completion does not offer $command $option"
    done
    # The manual page has a paragraph for each command.
    grep -qE "^\.BI? \"?$command[ \"]" "$MANUAL" || fail "the manual page does not describe $command"
done
for option in --help --version; do
    grep -qF -- "${option//-/\\-}" "$MANUAL" || fail "the manual page does not mention $option"
done

# Files: data files to read, documents after -o, folders for both; any name after "--".
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir letters
touch data.json notes.txt old.docx old.pdf old.md export.zip -- -odd.json
expect_completion "$(printf '%s\n' -odd.json data.json letters | sort)" quillory-cli check ''
expect_completion "$(printf '%s\n' letters notes.txt old.docx old.md old.pdf)" quillory-cli build data.json -o ''
expect_completion "$(printf '%s\n' -odd.json data.json export.zip letters notes.txt old.docx old.md old.pdf | sort)" quillory-cli match data.json ''
expect_completion "$(printf '%s\n' -odd.json data.json export.zip letters | sort)" quillory-cli import ''
expect_completion "$(printf '%s\n' -odd.json data.json letters | sort)" quillory-cli import export.zip -o ''
expect_completion "$(printf '%s\n' -odd.json data.json letters | sort)" quillory-cli export data.json -o ''
expect_completion "" quillory-cli build data.json --choices ''
expect_completion "$(printf '%s\n' Classic Compact Modern)" quillory-cli build data.json --design ''
expect_completion "Modern" quillory-cli build data.json --design M
expect_completion "$(printf '%s\n' a4 letter)" quillory-cli build data.json --paper ''
expect_completion "$(printf '%s\n' -odd.json)" quillory-cli fmt -- -o
expect_completion "--check" quillory-cli fmt --ch
expect_completion "" quillory-cli no-such-command ''
mkdir history
touch history/data-2026-12-14T14-03-22.json history/data-2026-12-14T14-03-22-2.json history/notes.txt
expect_completion "$(printf '%s\n' 2026-12-14T14-03-22 2026-12-14T14-03-22-2)" quillory-cli restore data.json ''
expect_completion "2026-12-14T14-03-22-2" quillory-cli restore data.json 2026-12-14T14-03-22-

if [ "$failures" -ne 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "the manual page and the completion cover: $(echo $commands)"
