# shellcheck shell=bash
# Sourced by the scripts that run the project in a Debian root of another
# release, or in a fresh one: makes such a root from the package registry
# and keeps it as a tarball in a cache outside the source tree, made again
# when its package list changes; then runs a command in a scratch copy of it.
#
# The copy is entered in mount, PID and IPC namespaces of its own, with its
# own /proc and a tmpfs /dev holding only the device nodes programs open:
# nothing done inside, or in removing the copy, reaches the host's /dev,
# /proc or /sys. The copy is removed once its namespaces have ended, with
# rm --one-file-system, and never while anything is mounted in it.
#
# GE_CACHE_RACINES sets the cache (default ~/.cache/gestion-entreprise/racines)
# and GE_MIROIR the registry (default: the one this machine's apt uses).

GE_CACHE_RACINES=${GE_CACHE_RACINES:-${XDG_CACHE_HOME:-${HOME:-/var/cache}/.cache}/gestion-entreprise/racines}

# The Debian registry this machine's own release comes from.
ge_miroir() {
    if [ -n "${GE_MIROIR:-}" ]; then
        echo "$GE_MIROIR"
        return
    fi
    local VERSION_CODENAME="" site
    # shellcheck disable=SC1091
    [ -r /etc/os-release ] && . /etc/os-release
    # shellcheck disable=SC2016
    site=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 2>/dev/null |
        awk -v suite="$VERSION_CODENAME" '$2 == suite { print $1; exit }')
    echo "${site:-http://deb.debian.org/debian}"
}

# Fails unless nothing is mounted at or under the folder: then only is it
# safe to remove.
ge_rien_de_monte() {
    local dossier
    dossier=$(realpath "$1")
    if awk -v d="$dossier" '$5 == d || index($5, d "/") == 1 { trouve = 1 } END { exit !trouve }' \
        /proc/self/mountinfo; then
        echo "Des systèmes de fichiers restent montés sous $dossier : il n'est pas supprimé" >&2
        return 1
    fi
}

ge_supprimer_copie() {
    ge_rien_de_monte "$1" && rm -rf --one-file-system "$1"
}

# ge_racine NOM SUITE PAQUET...: prints the path of the cached tarball of a
# root of SUITE (bookworm, trixie) holding apt and the packages, making it
# first if it is missing or was made from another list. A package named
# NAME:ARCH (libicu-dev:arm64) adds that architecture to the root's dpkg.
ge_racine() {
    local nom=$1 suite=$2
    shift 2
    local miroir cle archive essai inclus architectures
    inclus=$(
        IFS=,
        echo "$*"
    )
    architectures=$(
        {
            dpkg --print-architecture
            printf '%s\n' "$@" | sed -n 's/^[^:]*:\([a-z0-9]*\)$/\1/p' | sort -u
        } | awk '!vu[$0]++' | paste -sd,
    )
    miroir=$(ge_miroir)
    # Bump the first word when the way roots are made changes.
    cle=$(printf '%s\n' "racine-2" "$suite" "$miroir" "$(printf '%s\n' "$@" | sort -u)" |
        sha256sum | cut -c1-16)
    archive="$GE_CACHE_RACINES/$nom-$suite-$cle.tar"
    # With the locales package, the French locale the checks and the
    # benchmarks take their figures under, as scripts/deps.sh makes it.
    local generer_locale=()
    if printf '%s\n' "$@" | grep -qx locales; then
        # shellcheck disable=SC2016
        generer_locale=(--customize-hook='echo "fr_FR.UTF-8 UTF-8" >>"$1/etc/locale.gen"
            chroot "$1" locale-gen >/dev/null')
    fi
    mkdir -p "$GE_CACHE_RACINES"
    (
        # One run makes the root; another one waiting here then finds it.
        flock 9
        if [ -s "$archive" ]; then
            exit 0
        fi
        for essai in 1 2 3; do
            echo "Construction de la racine $nom ($suite, depuis $miroir), essai $essai sur 3" >&2
            rm -f "$archive.part"
            # mmdebstrap's own mounts stay in a namespace of their own.
            if unshare --mount --propagation private \
                mmdebstrap --mode=root --variant=apt --format=tar --quiet \
                --aptopt='Acquire::Retries "5"' \
                --aptopt='Acquire::http::Timeout "60"' \
                --architectures="$architectures" \
                ${inclus:+"--include=$inclus"} \
                "${generer_locale[@]}" \
                "$suite" "$archive.part" "$miroir" </dev/null >&2; then
                mv "$archive.part" "$archive"
                # Roots of the same name made from older lists.
                find "$GE_CACHE_RACINES" -maxdepth 1 -name "$nom-$suite-*.tar" \
                    ! -path "$archive" -delete
                exit 0
            fi
            sleep $((essai * 20))
        done
        rm -f "$archive.part"
        echo "La racine $nom ($suite) n'a pas pu être construite depuis $miroir après 3 essais" >&2
        exit 1
    ) 9>"$GE_CACHE_RACINES/$nom-$suite.verrou" >&2 || return 1
    echo "$archive"
}

# ge_dans_racine ARCHIVE [--reseau] [--lier SOURCE CIBLE] [--lier-ro SOURCE
# CIBLE]... -- COMMANDE...: runs COMMANDE (a bash command line) as root in a
# scratch copy of the root in ARCHIVE, in its folder /projet if one is bound
# there. Without --reseau the copy has no network either (a network
# namespace of its own), so that it also shares no abstract sockets (X
# displays, D-Bus) with the host. CIBLE is a path in the root, made if
# missing: a folder bound inside a read-only folder must exist under it
# beforehand.
ge_dans_racine() {
    local archive=$1
    shift
    local reseau=false liens=()
    while [ "$1" != -- ]; do
        case "$1" in
        --reseau)
            reseau=true
            shift
            ;;
        --lier | --lier-ro)
            liens+=("$1" "$2" "$3")
            shift 3
            ;;
        *)
            echo "ge_dans_racine : option inconnue $1" >&2
            return 2
            ;;
        esac
    done
    shift
    local commande=$*

    local copie code=0
    copie=$(mktemp -d "$GE_CACHE_RACINES/copie.XXXXXX")
    tar -xf "$archive" -C "$copie" --numeric-owner
    if $reseau; then
        cp -L /etc/resolv.conf "$copie/etc/resolv.conf"
    fi
    local espaces=(--mount --propagation private --pid --fork --kill-child --ipc)
    if ! $reseau; then
        espaces+=(--net)
    fi
    # The inner script sets the copy up from inside the namespaces, so that
    # every mount ends with them.
    # shellcheck disable=SC2016
    unshare "${espaces[@]}" bash -euc '
        copie=$1 commande=$2
        shift 2
        mount -t proc -o nosuid,nodev,noexec proc "$copie/proc"
        mount -t tmpfs -o nosuid,mode=755,size=64m tmpfs "$copie/dev"
        noeud() { mknod -m 666 "$copie/dev/$1" c "$2" "$3"; }
        noeud null 1 3
        noeud zero 1 5
        noeud full 1 7
        noeud random 1 8
        noeud urandom 1 9
        noeud tty 5 0
        mkdir "$copie/dev/pts" "$copie/dev/shm"
        mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$copie/dev/pts"
        ln -s pts/ptmx "$copie/dev/ptmx"
        mount -t tmpfs -o nosuid,nodev,mode=1777 tmpfs "$copie/dev/shm"
        ln -s /proc/self/fd "$copie/dev/fd"
        ln -s /proc/self/fd/0 "$copie/dev/stdin"
        ln -s /proc/self/fd/1 "$copie/dev/stdout"
        ln -s /proc/self/fd/2 "$copie/dev/stderr"
        while [ $# -gt 0 ]; do
            mkdir -p "$copie$3"
            mount --bind "$2" "$copie$3"
            if [ "$1" = --lier-ro ]; then
                mount -o remount,bind,ro "$copie$3"
            fi
            shift 3
        done
        dossier=/
        [ -d "$copie/projet" ] && dossier=/projet
        # bash stays the namespace'\''s first process, which the kernel shields
        # from signals it has no handler for, rather than hand that place to
        # the command (xvfb-run, as first process, would wait forever).
        exec chroot "$copie" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            PYTHONDONTWRITEBYTECODE=1 CI="${CI:-}" GE_TACHES="${GE_TACHES:-}" \
            /bin/bash -c "cd $dossier && { $commande
}; exit \$?"
    ' bash "$copie" "$commande" "${liens[@]}" </dev/null &
    # The namespaces end with unshare, which takes everything in them along:
    # if this script is stopped, so is it, and the copy is removed all the same.
    local unshare=$!
    trap 'kill -KILL "$unshare" 2>/dev/null' INT TERM HUP
    wait "$unshare" || code=$?
    # Once more: a signal cuts the first wait short.
    wait "$unshare" 2>/dev/null || true
    trap - INT TERM HUP
    ge_supprimer_copie "$copie"
    return "$code"
}
