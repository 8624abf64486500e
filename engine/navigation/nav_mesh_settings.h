#pragma once

#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/scene/component.h"

namespace engine {

// Scene data: the build settings of the scene's navigation mesh, authored under the names of
// NavMeshBuildSettings. The first one in the scene counts; without one the defaults apply.
class NavMeshSettings : public Component {
public:
  float cellSize = NavMeshBuildSettings{}.cellSize;
  float cellHeight = NavMeshBuildSettings{}.cellHeight;
  float agentHeight = NavMeshBuildSettings{}.agentHeight;
  float agentRadius = NavMeshBuildSettings{}.agentRadius;
  float agentMaxClimb = NavMeshBuildSettings{}.agentMaxClimb;
  float agentMaxSlope = NavMeshBuildSettings{}.agentMaxSlope;
  int regionMinSize = NavMeshBuildSettings{}.regionMinSize;
  int regionMergeSize = NavMeshBuildSettings{}.regionMergeSize;
  float edgeMaxLength = NavMeshBuildSettings{}.edgeMaxLength;
  float edgeMaxError = NavMeshBuildSettings{}.edgeMaxError;
  int vertsPerPoly = NavMeshBuildSettings{}.vertsPerPoly;
  float detailSampleDistance = NavMeshBuildSettings{}.detailSampleDistance;
  float detailSampleMaxError = NavMeshBuildSettings{}.detailSampleMaxError;

  NavMeshBuildSettings settings() const;

  static void describe(ClassBuilder<NavMeshSettings>& c);
};

} // namespace engine
