# Shared by run.sh and test.sh, which source it from the top of the project.

# install_packages run|test: installs what is missing of packages.txt; "run" stops before the test packages.
install_packages() {
    local last='$' package missing=() sudo=()
    [ "$1" = run ] && last='/^# To test/'
    for package in $(sed -n "1,${last}{/^#/!p}" packages.txt); do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" = 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# PRESET names one of CMakePresets.json; JOBS limits the parallel compilers and tests.
preset=${PRESET:-default}
jobs=${JOBS:-$(nproc)}
build_dir=$PWD/build
[ "$preset" = default ] || build_dir=$PWD/build-$preset

# build [TARGET...]
build() {
    [ -f "$build_dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
    cmake --build "$build_dir" --parallel "$jobs" ${1:+--target "$@"}
}
