# Installs the Debian packages the build needs when any is missing.
# Sourced by test.sh and run.sh.
marlek_packages=(cmake g++ make libgtest-dev qt6-base-dev fonts-dejavu-core fonts-liberation2)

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
