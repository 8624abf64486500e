/*
 * Registers each build setting under a field name for scene data and packs the component's values
 * into the plain struct that the mesh build takes. A new setting has to be added in both places.
 */
#include "engine/navigation/nav_mesh_settings.h"

#include "engine/scene/world.h"

namespace engine {

void NavMeshSettings::describe(ClassBuilder<NavMeshSettings>& c) {
  using S = NavMeshSettings;
  c.field("cellSize", &S::cellSize)
      .field("cellHeight", &S::cellHeight)
      .field("agentHeight", &S::agentHeight)
      .field("agentRadius", &S::agentRadius)
      .field("agentMaxClimb", &S::agentMaxClimb)
      .field("agentMaxSlope", &S::agentMaxSlope)
      .field("regionMinSize", &S::regionMinSize)
      .field("regionMergeSize", &S::regionMergeSize)
      .field("edgeMaxLength", &S::edgeMaxLength)
      .field("edgeMaxError", &S::edgeMaxError)
      .field("vertsPerPoly", &S::vertsPerPoly)
      .field("detailSampleDistance", &S::detailSampleDistance)
      .field("detailSampleMaxError", &S::detailSampleMaxError);
}

// The initialiser goes by position, so this order must match the declaration order in
// NavMeshBuildSettings. Two floats swapped here would still compile and quietly change the mesh.
NavMeshBuildSettings NavMeshSettings::settings() const {
  return NavMeshBuildSettings{
      cellSize,      cellHeight,           agentHeight,         agentRadius,   agentMaxClimb,
      agentMaxSlope, regionMinSize,        regionMergeSize,     edgeMaxLength, edgeMaxError,
      vertsPerPoly,  detailSampleDistance, detailSampleMaxError};
}

} // namespace engine
