# Installs the Debian packages the build needs when any is missing.
# Sourced by test.sh and run.sh.
marlek_packages=(cmake g++ make libgtest-dev libbenchmark-dev qt6-base-dev fonts-dejavu-core fonts-liberation2)
# The fuzz build (scripts/fuzz.sh): clang, its runtimes with libFuzzer
# (libclang_rt.fuzzer) and the sanitizers, and llvm-symbolizer for readable
# stacks; no Qt. Clang 16, the first to take C++20's parenthesised
# initialisation of aggregates, which the code uses (lit("...")).
marlek_fuzz_packages=(cmake make libgtest-dev clang-16 libclang-rt-16-dev llvm-16)

marlek_missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

marlek_install_packages() {
  local missing
  missing=$(marlek_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # shellcheck disable=SC2086
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq $missing
}
