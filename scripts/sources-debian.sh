# shellcheck shell=bash
# Sourced by the scripts that build a library for Windows from Debian's own
# source packages (Qt, GMP): fetches a source package once into a cache
# outside the tree, and unpacks it with Debian's patches applied.
#
# apt-get source needs deb-src lines, which a machine seldom has: the fetch
# gives apt a source list, lists folder and cache of its own, made from the
# suites the machine's apt already reads, so that the machine's own apt
# setup is left as it was.
#
# GE_CACHE_SOURCES sets the cache (default ~/.cache/gestion-entreprise/sources).

GE_CACHE_SOURCES=${GE_CACHE_SOURCES:-${XDG_CACHE_HOME:-${HOME:-/var/cache}/.cache}/gestion-entreprise/sources}

# The source version of an installed binary package: the Qt built for
# Windows must be the very version of the host's moc, rcc and uic.
ge_version_source_installee() {
    dpkg-query -W -f='${source:Version}\n' "$1" | head -n 1
}

# ge_source_debian PAQUET VERSION: prints the cache folder holding the .dsc
# and the tarballs of that source package, fetching them first if missing.
ge_source_debian() {
    local paquet=$1 version=$2
    local dossier="$GE_CACHE_SOURCES/${paquet}_$version"
    mkdir -p "$GE_CACHE_SOURCES"
    (
        flock 9
        if [ -s "$dossier/.complet" ]; then
            exit 0
        fi
        local apt travail code=0
        travail=$(mktemp -d "$GE_CACHE_SOURCES/.apt.XXXXXX")
        mkdir -p "$travail/lists/partial" "$travail/archives/partial" "$travail/telechargement"
        # Every suite and component the machine's apt reads packages from, as
        # deb-src: read from the index addresses apt would fetch, which it
        # gives even where its lists were never downloaded (a fresh root).
        apt-get update --print-uris -o APT::Sandbox::User=root 2>/dev/null |
            sed -n "s|^'\([^']*\)/dists/\([^/]*\)/\([^/]*\)/binary-[^/]*/Packages[^']*'.*|deb-src \1 \2 \3|p" |
            sort -u >"$travail/sources.list"
        if ! [ -s "$travail/sources.list" ]; then
            echo "Aucune source de paquets lue par apt sur cette machine : $paquet ne peut être récupéré" >&2
            rm -rf "$travail"
            exit 1
        fi
        apt=(-o Dir::Etc::SourceList="$travail/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o Dir::State::Lists="$travail/lists" -o Dir::Cache="$travail"
            -o Dir::Cache::Archives="$travail/archives" -o Acquire::Retries=5
            -o APT::Sandbox::User=root)
        echo "Récupération du source Debian $paquet $version" >&2
        if apt-get "${apt[@]}" update -q >&2 &&
            (cd "$travail/telechargement" &&
                apt-get "${apt[@]}" source --download-only -q "$paquet=$version" >&2); then
            rm -rf "$dossier"
            mv "$travail/telechargement" "$dossier"
            date -u +%FT%TZ >"$dossier/.complet"
        else
            code=1
        fi
        rm -rf "$travail"
        exit "$code"
    ) 9>"$GE_CACHE_SOURCES/${paquet}.verrou" || return 1
    echo "$dossier"
}

# ge_deballer_source_debian PAQUET VERSION CIBLE: unpacks the source package,
# fetched as above, into CIBLE (which must not exist), patches applied.
ge_deballer_source_debian() {
    local dossier
    dossier=$(ge_source_debian "$1" "$2") || return 1
    dpkg-source -x "$dossier"/*.dsc "$3" >&2
}
