# bash completion for velmor
_velmor() {
    local cur prev words cword
    _init_completion || return

    local global="--simulate --library-output --version --help"
    local commands="list info upgrade preview models demo"
    local command="" word
    for word in "${words[@]:1:cword-1}"; do
        case $word in
            list|info|upgrade|preview|models|demo) command=$word; break ;;
        esac
    done

    case $prev in
        --device)
            COMPREPLY=($(compgen -f -- "${cur:-/dev/hidraw}")); return ;;
        --out)
            _filedir gif; return ;;
        --dir)
            _filedir -d; return ;;
        --model)
            COMPREPLY=($(compgen -W "$(velmor models --json 2>/dev/null | sed -n 's/.*"model":[[:space:]]*"\([^"]*\)".*/\1/p')" -- "$cur"))
            return ;;
        --keys)
            COMPREPLY=($(compgen -W "61 87 104" -- "$cur")); return ;;
        --finish-mode)
            COMPREPLY=($(compgen -W "0 1" -- "$cur")); return ;;
        --direction|--frames|--fps|--colour|--background|--press)
            return ;;
    esac

    local options
    case $command in
        "") COMPREPLY=($(compgen -W "$commands $global" -- "$cur")); return ;;
        list|models) options="--json" ;;
        info) options="--json" ;;
        upgrade) options="--device --yes --dry-run --first-packet-mark --finish-mode" ;;
        preview)
            options="--direction --multicolour --colour --background --keys --model --frames --fps --press --side
                     --out --tty --force --list"
            if [[ $cur != -* ]]; then
                COMPREPLY=($(compgen -W "$(velmor preview --list 2>/dev/null | awk '$1 ~ /^[0-9]+$/ {print $2}')" -- "$cur"))
                return
            fi ;;
        demo) options="--dir --force" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
    elif [[ $command == info ]]; then
        COMPREPLY=($(compgen -f -- "${cur:-/dev/hidraw}"))
    else
        _filedir
    fi
}
complete -F _velmor velmor
