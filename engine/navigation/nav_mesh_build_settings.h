#pragma once

namespace engine {

// How the navigation mesh is voxelised and simplified (world units and degrees). The cell size
// sets the cost: 0.3 builds a 100 x 100 m map in well under 100 ms; the agent radius is
// rounded up to whole cells.
struct NavMeshBuildSettings {
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  int regionMinSize = 8;
  int regionMergeSize = 20;
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  int vertsPerPoly = 6;
  // In cells; at least 1.
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;
};

} // namespace engine
