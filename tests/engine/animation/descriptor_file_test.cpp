/*
 * Checks how descriptor files are read and cached, mostly through the lengths of audio clips that
 * a manifest lists. The tests write the manifest into a temporary folder, open that folder as the
 * world's content and then look clips up by path. A read result, good or failed, stays with the
 * opened content, so later edits on disk show only after the content is opened anew or the statics
 * are reset. Each test therefore writes first and opens second.
 */
#include "engine/animation/descriptor_file.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/scene/world.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/scene/world_fixture.h"

namespace engine::testing {
namespace {

constexpr const char* kManifest = "resources/Audio/audio-manifest.json";

class DescriptorFileTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The remembered results are static and would outlive a test, so they are dropped both before
    // and after each one.
    resetDescriptorFileStatics();
    m_folder.project(R"({"scenes": []})");
  }
  void TearDown() override {
    resetDescriptorFileStatics();
    WorldTest::TearDown();
  }
  void open() { world().scenes().setContent(m_folder.open()); }
  double lengthOf(const std::string& path) {
    AudioClipRef clip = AudioClip::load(path);
    // No clip gives -1, which no manifest here uses as a length, so a missing clip cannot pass for
    // a real one.
    return clip ? clip->length : -1;
  }

  ContentFolder m_folder;
};

TEST_F(DescriptorFileTest, TheManifestIsReadOncePerContent) {
  m_folder.write(kManifest, R"({"clips": [{"name": "a", "length": 1}, {"name": "b", "length": 2},
                                          {"name": "c", "length": 3}]})");
  open();
  EXPECT_EQ(lengthOf("Audio/a"), 1);
  // Changed on the disk: the content keeps what it read.
  m_folder.write(kManifest,
                 R"({"clips": [{"name": "c", "length": 30}, {"name": "d", "length": 4}]})");
  LogCapture log;
  EXPECT_EQ(lengthOf("Audio/b"), 2);
  // Only the rewritten file lists this clip, so finding nothing shows that the disk was not read
  // again.
  EXPECT_EQ(lengthOf("Audio/d"), -1);

  // A new content, even of the same folder, reads the file again.
  open();
  EXPECT_EQ(lengthOf("Audio/c"), 30);
  m_folder.write(kManifest, R"({"clips": [{"name": "e", "length": 5}]})");
  EXPECT_EQ(lengthOf("Audio/e"), -1);
  // So does the test reset.
  resetDescriptorFileStatics();
  EXPECT_EQ(lengthOf("Audio/e"), 5);
}

TEST_F(DescriptorFileTest, ABrokenFileIsReportedOnceNamingIt) {
  // The array and the outer object are never closed, so the whole file fails to parse, the
  // well-formed first clip included.
  m_folder.write(kManifest, R"({"clips": [{"name": "a", "length": 1})");
  open();
  LogCapture log;
  for (const char* name : {"Audio/a", "Audio/b", "Audio/a", "Audio/c"})
    EXPECT_EQ(AudioClip::load(name), nullptr) << name;
  int manifestErrors = 0;
  for (const std::string& line : log.errors()) {
    // Other errors may be logged for the clips that were not found; only lines about the manifest
    // count here.
    if (line.find("audio manifest") == std::string::npos) continue;
    ++manifestErrors;
    EXPECT_NE(line.find(m_folder.root() + "/" + kManifest), std::string::npos) << line;
  }
  EXPECT_EQ(manifestErrors, 1);
  // The failure is remembered, also for a direct read.
  log.clear();
  EXPECT_EQ(readDescriptor("Audio/audio-manifest", ".json", "audio manifest"), nullptr);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(DescriptorFileTest, AFileBeyondTheSizeCapIsNotRead) {
  const size_t cap = size_t(64) << 20;
  const std::string head = R"({"clips": [{"name": "a", "length": 1}], "pad": ")";
  // The padding makes the file one byte too long: head, plus cap - head - 1 filler bytes, plus the
  // two closing characters, is cap + 1, or 67108865 bytes. The JSON itself is valid, so size is
  // the only ground for refusal.
  m_folder.write(kManifest, head + std::string(cap - head.size() - 1, 'x') + "\"}");
  open();
  LogCapture log;
  EXPECT_EQ(readDescriptor("Audio/audio-manifest", ".json", "audio manifest"), nullptr);
  EXPECT_TRUE(log.contains(log::Level::Error, "larger than " + std::to_string(cap) + " bytes"));
}

} // namespace
} // namespace engine::testing
