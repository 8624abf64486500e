#pragma once

// A map-sized scene shared by the physics and navigation benchmarks: a 100 x 100 m floor,
// 500 boxes of level geometry and 30 opponent capsules, with a fixed ray set. The same numbers
// feed the engine and the bare libraries, so their timings compare.

#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace bench {

struct MapBox {
  glm::vec3 centre;
  glm::vec3 size;
};

struct MapRay {
  glm::vec3 origin;
  glm::vec3 direction;
};

struct MapScene {
  std::vector<MapBox> boxes;       // [0] is the floor
  std::vector<glm::vec3> capsules; // feet of 1.8 m capsules of radius 0.4
  std::vector<MapRay> rays;
};

inline MapScene makeMapScene(int boxes = 500, int capsules = 30, int rays = 10000) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> across(-48.0f, 48.0f), size(1.0f, 4.0f), height(1.0f, 3.0f),
      unit(-1.0f, 1.0f), eye(0.5f, 2.0f);
  MapScene s;
  s.boxes.push_back({{0, -0.5f, 0}, {100, 1, 100}});
  for (int i = 0; i < boxes; ++i) {
    float h = height(rng);
    s.boxes.push_back({{across(rng), h * 0.5f, across(rng)}, {size(rng), h, size(rng)}});
  }
  for (int i = 0; i < capsules; ++i) s.capsules.push_back({across(rng), 0, across(rng)});
  for (int i = 0; i < rays; ++i) {
    glm::vec3 d(unit(rng), unit(rng) * 0.2f, unit(rng));
    if (glm::length(d) < 0.1f) d = glm::vec3(1, 0, 0);
    s.rays.push_back({{across(rng), eye(rng), across(rng)}, glm::normalize(d)});
  }
  return s;
}

// Box triangles, counter-clockwise seen from outside, appended in world space.
inline void appendBoxTriangles(const MapBox& b, std::vector<float>& verts, std::vector<int>& tris) {
  int base = static_cast<int>(verts.size() / 3);
  glm::vec3 h = b.size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = b.centre + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    verts.insert(verts.end(), {c.x, c.y, c.z});
  }
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (auto& f : kFaces)
    for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) tris.push_back(base + k);
}

} // namespace bench
