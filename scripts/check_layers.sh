#!/usr/bin/env bash
# Fails when an include crosses the layers the wrong way:
#   engine/ includes nothing of ours outside engine/;
#   the kit (sdk/) includes only engine/ and sdk/;
#   both hold for the quoted and the angle-bracket form of an include;
#   no header outside engine/ names a third-party library other than glm.
# Usage: check_layers.sh [ROOT]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
status=0
report() { echo "layering: $1"; status=1; }

while IFS= read -r line; do
  report "$line (engine/ must not include the kit or the game)"
done < <(grep -rnE '^\s*#\s*include\s*[<"](game|ui|services|sdk|app)/' engine 2>/dev/null)

while IFS= read -r line; do
  report "$line (the kit must not include the game)"
done < <(grep -rnE '^\s*#\s*include\s*[<"](game|ui|services|app)/' sdk 2>/dev/null)

libs='(btBulletDynamicsCommon|Bullet|bullet|LinearMath|BulletCollision|BulletDynamics|DetourNavMesh|Detour|Recast|recast|pugixml|nlohmann|curl/|httplib|stb_image|stb/)'
while IFS= read -r line; do
  report "$line (library types stay inside engine/)"
done < <(grep -rnE "^\s*#\s*include\s*[<\"]${libs}" --include='*.h' --include='*.hpp' \
           game ui services sdk app 2>/dev/null)

[ $status -eq 0 ] && echo "layering: ok"
exit $status
