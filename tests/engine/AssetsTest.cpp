#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/ParticleConfig.h"
#include "engine/assets/TextureCache.h"
#include "engine/backends/null/NullRenderer.h"
#include "engine/backends/null/SilentAudio.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestEngine.h"

using namespace eng;

namespace {

// The temporary stream is closed at the end of the statement, so the file is complete before
// anything reads it. Writing a name again replaces the old content, which the loops over bad files
// rely on.
void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(Assets, AMissingPictureGivesAnEmptySpriteAndOneMissingEvent) {
  test::TestEngine t;
  Layer* layer = t.runPlainScene();
  auto* s = layer->add(Sprite::create("nowhere.png"));
  // Asking for the same absent name a second time must not add a second event.
  auto* again = layer->add(Sprite::create("nowhere.png"));
  EXPECT_EQ(s->contentSize(), (Size{0, 0}));
  EXPECT_EQ(again->boundingBox().size, (Size{0, 0}));
  EXPECT_EQ(s->imageFile(), "nowhere.png");  // node trees still say what was asked for
  auto missing = t.events("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].str("file"), "nowhere.png");
  t.run(1);
  // Drawing must cope with sprites that have no picture; no expectation follows, the call only has
  // to come back.
  t.director().drawFrame(t.engine().renderer());
}

// Backends whose decoders refuse every file named "bad...", counting what they were asked.
class Refusing : public NullRenderer {
 public:
  // Refers to a map owned by the test, which is therefore declared before the engine that takes
  // over this renderer.
  std::map<std::string, int>& asked;
  explicit Refusing(std::map<std::string, int>& a) : asked(a) {}
  std::string loadPicture(const std::string& path) override { return refuse(path); }
  std::string loadFont(const std::string& path) override { return refuse(path); }
  // An empty answer means the file was accepted, and other text is the reason for refusing it.
  // Requests are counted by bare file name, so pictures and fonts share one map: a path ending in
  // bad.png adds to asked["bad.png"] and answers "damaged bad.png".
  std::string refuse(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    ++asked[name];
    return name.rfind("bad", 0) == 0 ? "damaged " + name : "";
  }
};

// Refuses and counts in the same way as the renderer above, and also keeps the paths that get as
// far as being played, so a test can tell a recorded call from a sound that reached the player.
class RefusingAudio : public SilentAudio {
 public:
  std::map<std::string, int>& asked;
  std::vector<std::string> played;
  explicit RefusingAudio(std::map<std::string, int>& a) : asked(a) {}
  std::string load(const std::string& path, SoundKind) override {
    std::string name = std::filesystem::path(path).filename().string();
    ++asked[name];
    return name.rfind("bad", 0) == 0 ? "damaged " + name : "";
  }
  void playEffect(const std::string& path, double, double, double) override { played.push_back(path); }
  void playMusic(const std::string& path, bool) override { played.push_back(path); }
};

TEST(Assets, AFileTheBackendCannotDecodeIsMissingOnceWithTheReasonAndIsNeverUsed) {
  std::map<std::string, int> asked;
  Backends b;
  b.renderer = std::make_unique<Refusing>(asked);
  auto audio = std::make_unique<RefusingAudio>(asked);
  // Ownership moves to the engine in the next lines, so this plain pointer is kept to read the
  // played list; it is valid only while the engine holds the backend.
  RefusingAudio* sound = audio.get();
  b.audio = std::move(audio);
  test::TestEngine t(std::move(b));
  t.addPicture("bad.png", 10, 10);
  t.addPicture("ok.png", 10, 10);
  for (const char* f : {"bad.ttf", "ok.ttf", "bad.mp3", "ok.mp3"}) write(t.assetDir() / f, "x");
  Layer* layer = t.runPlainScene();
  // The second round asks for everything again, to show that refusals are remembered as well as
  // successes.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(layer->add(Sprite::create("bad.png"))->contentSize(), (Size{0, 0}));
    EXPECT_EQ(layer->add(Sprite::create("ok.png"))->contentSize(), (Size{10, 10}));
    layer->add(Label::create("1", "bad.ttf", 20));
    layer->add(Label::create("1", "ok.ttf", 20));
    t.engine().audio().playEffect("bad.mp3");
    t.engine().audio().playEffect("ok.mp3");
    t.engine().audio().playBackgroundMusic("bad.mp3", true);
  }
  std::map<std::string, std::string> missing;
  for (const auto& e : t.events("missing")) {
    // Looked up before the entry is stored, since a repeated report would otherwise just overwrite
    // the first and go unseen.
    EXPECT_EQ(missing.count(e.str("file")), 0u) << "reported twice: " << e.str("file");
    missing[e.str("file")] = e.str("reason");
  }
  EXPECT_EQ(missing, (std::map<std::string, std::string>{{"bad.png", "damaged bad.png"},
                                                         {"bad.ttf", "damaged bad.ttf"},
                                                         {"bad.mp3", "damaged bad.mp3"}}));
  // Each file is decoded once, and a refused sound never reaches the player.
  for (const char* f : {"bad.png", "ok.png", "bad.ttf", "ok.ttf", "bad.mp3", "ok.mp3"})
    EXPECT_EQ(asked[f], 1) << f;
  // One entry per round, both with the resolved path rather than the bare name the game passed.
  EXPECT_EQ(sound->played, (std::vector<std::string>{(t.assetDir() / "ok.mp3").string(),
                                                     (t.assetDir() / "ok.mp3").string()}));
  // Two effect names in two rounds make four; the two music calls are not among the "sound"
  // events.
  EXPECT_EQ(t.events("sound").size(), 4u);  // the game's calls are all recorded
}

TEST(Assets, APictureLargerThanTheLimitIsRefusedFromItsHeader) {
  std::map<std::string, int> asked;
  Backends b;
  b.renderer = std::make_unique<Refusing>(asked);
  test::TestEngine t(std::move(b));
  // The limit itself is allowed. The other two pictures are too long on one side only, which is
  // enough to be refused although they hold few pixels. None of the names begins with "bad", so
  // the backend would have accepted them all.
  t.addPicture("edge.png", kMaxPictureSide, kMaxPictureSide);
  t.addPicture("wide.png", kMaxPictureSide + 1, 1);
  t.addPicture("tall.png", 1, 16384);
  EXPECT_NE(t.engine().textures().addImage("edge.png"), nullptr);
  EXPECT_EQ(t.engine().textures().addImage("wide.png"), nullptr);
  EXPECT_EQ(t.engine().textures().addImage("tall.png"), nullptr);
  auto missing = t.events("missing");
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0].str("reason"), "4097 x 1 pixels, more than 4096 on a side");
  EXPECT_EQ(missing[1].str("file"), "tall.png");
  // Refused before the decoder is asked.
  EXPECT_EQ(asked, (std::map<std::string, int>{{"edge.png", 1}}));
}

TEST(Assets, TexturesLoadOnceAndSetTextureKeepsTheNodesState) {
  test::TestEngine t;
  t.addPicture("open.png", 100, 40);
  t.addPicture("closed.png", 60, 20);
  auto s = Sprite::create("open.png");
  s->setPosition(10, 20);
  s->setScale(2);
  s->setRotation(30);
  s->setOpacity(100);
  s->setVisible(false);
  // Taken before the change, to show that the picture is swapped around its middle although the
  // size goes from 100 x 40 to 60 x 20.
  Vec2 centre = s->boundingBox().center();
  ASSERT_TRUE(s->setTexture("closed.png"));
  EXPECT_EQ(s->contentSize(), (Size{60, 20}));
  EXPECT_EQ(s->position(), (Vec2{10, 20}));
  EXPECT_EQ(s->scale(), 2);
  EXPECT_EQ(s->rotation(), 30);
  EXPECT_EQ(s->opacity(), 100);
  EXPECT_FALSE(s->isVisible());
  EXPECT_NEAR(s->boundingBox().center().x, centre.x, 1e-9);
  // A failed change returns false and leaves the previous picture in place, so the size is still
  // that of closed.png.
  EXPECT_FALSE(s->setTexture("gone.png"));
  EXPECT_EQ(s->contentSize(), (Size{60, 20}));
  // Equal pointers mean that both requests got the same texture object.
  EXPECT_EQ(t.engine().textures().addImage("open.png"), t.engine().textures().addImage("open.png"));
}

TEST(Assets, NamesCannotLeaveTheSearchFolders) {
  test::TestEngine t;
  t.addPicture("ok.png", 1, 1);
  // An empty path is how resolve turns a name down. The plain name is tried first, to show that
  // the folder is searched and the empty answers below mean something.
  EXPECT_FALSE(t.engine().assetPath().resolve("ok.png").empty());
  EXPECT_TRUE(t.engine().assetPath().resolve("../ok.png").empty());
  EXPECT_TRUE(t.engine().assetPath().resolve("/etc/passwd").empty());
  EXPECT_TRUE(t.engine().assetPath().resolve("..").empty());
}

TEST(Assets, ImageSizeIsReadFromPngAndJpegHeaders) {
  test::TestEngine t;
  t.addPicture("p.png", 640, 1096);
  int w = 0, h = 0;
  ASSERT_TRUE(readImageSize((t.assetDir() / "p.png").string(), w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 1096);
  // A minimal JPEG: start of image, an APP0 segment, then a baseline frame header of 33 x 17.
  const unsigned char jpg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
                               0x0B, 0x08, 0x00, 0x11, 0x00, 0x21, 0x01, 0x01, 0x11, 0x00};
  // The bytes contain zeros, so the length comes from the array size and not from a string length,
  // and binary mode keeps them unaltered on every platform.
  std::ofstream(t.assetDir() / "j.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpg), sizeof jpg);
  ASSERT_TRUE(readImageSize((t.assetDir() / "j.jpg").string(), w, h));
  EXPECT_EQ(w, 33);
  EXPECT_EQ(h, 17);
  // The name says PNG but the content does not, and it is the content that has to decide.
  write(t.assetDir() / "bad.png", "not a picture");
  EXPECT_FALSE(readImageSize((t.assetDir() / "bad.png").string(), w, h));
}

// A PNG's chunks as the header reader sees them (checksums are not read, so they are left zero).
std::string pngChunk(const std::string& type, const std::vector<std::uint32_t>& words,
                     std::string tail = {}) {
  // Each word is stored as four bytes, highest first, as PNG requires: 30 becomes 00 00 00 1E. The
  // tail follows as raw bytes.
  std::string data;
  for (std::uint32_t w : words)
    for (int shift = 24; shift >= 0; shift -= 8) data += char((w >> shift) & 0xFF);
  data += tail;
  std::string out;
  // The length field counts the data alone, without the type or the checksum: two words and a
  // one-byte tail give 9.
  for (int shift = 24; shift >= 0; shift -= 8) out += char((data.size() >> shift) & 0xFF);
  return out + type + data + std::string(4, '\0');
}

// Built from a count, because a literal "\0" turned into a string would come out empty.
const std::string kPixels(1, '\0');  // the unit byte of vpAg and oFFs

// A case either expects a refusal, and then want is left at its defaults and not looked at, or
// expects the header to be read and to equal want.
struct PlaceCase {
  const char* name;
  std::string chunks;   // after IHDR of a 30 x 20 picture
  const char* refusal;  // nullptr: read; otherwise a part of the reason
  PictureHeader want;
};

// GoogleTest finds this by argument type and uses it for failure messages, which would otherwise
// include the raw chunk bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class TrimmedHeader : public testing::TestWithParam<PlaceCase> {};

TEST_P(TrimmedHeader, GivesTheWholeSizeAndWhereTheStoredPixelsSit) {
  test::TestEngine t;
  const auto file = t.assetDir() / "p.png";
  // The last five bytes of IHDR include zeros, so their count is passed explicitly; without it the
  // string would be cut at the first zero.
  const std::string png = "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", {30, 20}, std::string("\x08\x06\0\0\0", 5)) +
                          GetParam().chunks + pngChunk("IDAT", {0}) + pngChunk("IEND", {});
  std::ofstream(file, std::ios::binary) << png;
  PictureHeader head;
  // Either function may be the one to refuse, and both answer with a reason or an empty string.
  // The second is asked only if the first had no objection, so why holds the first reason found.
  std::string why = checkImageHeader(file.string());
  if (why.empty()) why = readPictureHeader(file.string(), head);
  if (GetParam().refusal) {
    EXPECT_NE(why.find(GetParam().refusal), std::string::npos) << why;
    return;
  }
  ASSERT_EQ(why, "");
  const PictureHeader& w = GetParam().want;
  EXPECT_EQ(
      std::tie(head.width, head.height, head.storedX, head.storedY, head.storedWidth, head.storedHeight),
      std::tie(w.width, w.height, w.storedX, w.storedY, w.storedWidth, w.storedHeight));
  int width = 0, height = 0;
  // The plain size query must report the whole size, not that of the stored pixels, so both ways
  // of asking agree.
  ASSERT_TRUE(readImageSize(file.string(), width, height));
  EXPECT_EQ(width, w.width);
  EXPECT_EQ(height, w.height);
}

// The stored 30 x 20 pixels must lie within the whole size. At offset 610, 1076 they end at 640
// and 1096, exactly on the edges of 640 x 1096, which is allowed. At offset 11 in a width of 40
// they would end at 41, which is refused. The order of the two chunks makes no difference, other
// chunks may stand between them, and an offset without a whole size is ignored.
INSTANTIATE_TEST_SUITE_P(
    Places, TrimmedHeader,
    testing::Values(
        PlaceCase{"Untrimmed", "", nullptr, {30, 20, 0, 0, 30, 20}},
        PlaceCase{"Trimmed",
                  pngChunk("vpAg", {640, 1096}, kPixels) + pngChunk("oFFs", {84, 437}, kPixels),
                  nullptr,
                  {640, 1096, 84, 437, 30, 20}},
        PlaceCase{"OffsetRecordedBeforeTheWholeSize",
                  pngChunk("oFFs", {610, 1076}, kPixels) + pngChunk("tEXt", {1, 2, 3}) +
                      pngChunk("vpAg", {640, 1096}, kPixels),
                  nullptr,
                  {640, 1096, 610, 1076, 30, 20}},
        PlaceCase{"WholeSizeWithoutOffsetSitsAtTheCorner",
                  pngChunk("vpAg", {31, 25}, kPixels),
                  nullptr,
                  {31, 25, 0, 0, 30, 20}},
        PlaceCase{
            "OffsetAlonePlacesNothing", pngChunk("oFFs", {5, 5}, kPixels), nullptr, {30, 20, 0, 0, 30, 20}},
        PlaceCase{"StoredPixelsPastTheRightEdge",
                  pngChunk("vpAg", {40, 40}, kPixels) + pngChunk("oFFs", {11, 0}, kPixels),
                  "lie outside its whole size 40 x 40",
                  {}},
        PlaceCase{"NegativeOffset",
                  pngChunk("vpAg", {40, 40}, kPixels) + pngChunk("oFFs", {0, 0xFFFFFFFFu}, kPixels),
                  "lie outside",
                  {}},
        PlaceCase{"OffsetInMicrometres",
                  pngChunk("vpAg", {40, 40}, kPixels) + pngChunk("oFFs", {1, 1}, "\x01"),
                  "not given in pixels",
                  {}},
        PlaceCase{"WholeSizeTooLarge",
                  pngChunk("vpAg", {5000, 40}, kPixels),
                  "5000 x 40 pixels, more than 4096",
                  {}}),
    [](const testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

TEST(ParticleFile, ReadsTheDocumentedKeys) {
  test::TestEngine t;
  // An unknown key must not make the file fail, and a number may be written as integer or real
  // whatever the type of its field: emissionRate is an integer here and is read as a double.
  write(t.assetDir() / "p.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>duration</key><real>0.3</real>
  <key>emissionRate</key><integer>120</integer>
  <key>maxParticles</key><integer>60</integer>
  <key>gravityY</key><real>-50</real>
  <key>startColor</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
  <key>blend</key><string>additive</string>
  <key>shape</key><string>star</string>
  <key>someLaterKey</key><string>ignored</string>
</dict></plist>)");
  ParticleConfig c;
  std::string err;
  ASSERT_TRUE(readParticleFile((t.assetDir() / "p.plist").string(), c, &err)) << err;
  EXPECT_DOUBLE_EQ(c.duration, 0.3);
  EXPECT_DOUBLE_EQ(c.emissionRate, 120);
  EXPECT_EQ(c.maxParticles, 60);
  EXPECT_DOUBLE_EQ(c.gravity.y, -50);
  EXPECT_DOUBLE_EQ(c.startColor.g, 0.5);
  EXPECT_EQ(c.blend, Blend::Additive);
  EXPECT_EQ(c.shape, "star");
}

// Covers a value of the wrong type, an unknown blend name, a colour with too few parts, text that
// is not complete XML, and a wrong root element.
TEST(ParticleFile, RejectsBrokenFilesWithAReason) {
  test::TestEngine t;
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"<plist><dict><key>speed</key><string>fast</string></dict></plist>", "speed"},
      {"<plist><dict><key>blend</key><string>glow</string></dict></plist>", "blend"},
      {"<plist><dict><key>startColor</key><array><real>1</real></array></dict></plist>", "startColor"},
      {"<plist><dict", ""},
      {"<other/>", "plist"},
  };
  for (const auto& c : cases) {
    write(t.assetDir() / "bad.plist", c.text);
    ParticleConfig cfg;
    std::string err;
    EXPECT_FALSE(readParticleFile((t.assetDir() / "bad.plist").string(), cfg, &err)) << c.text;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

// Each entry is alone in its file, so a failure can be due to that entry only. The cases mix text
// that is no plain number, such as 12abc or 0x10, numbers too large for a double, such as 1e400,
// and readable numbers outside the range of their key. A negative duration is refused at -0.5,
// while the edges file further down shows that -1 is accepted.
TEST(ParticleFile, RefusesValuesThatAreNotFiniteOrOutOfRangeNamingTheKey) {
  test::TestEngine t;
  struct Case {
    const char* entry;
    const char* key;
  } cases[] = {
      {"<key>maxParticles</key><real>nan</real>", "maxParticles"},
      {"<key>maxParticles</key><integer>-nan</integer>", "maxParticles"},
      {"<key>maxParticles</key><real>12.5</real>", "maxParticles"},
      {"<key>maxParticles</key><integer>1e12</integer>", "maxParticles"},
      {"<key>startColor</key><array><real>nan</real><real>1</real><real>1</real><real>1</real></array>",
       "startColor"},
      {"<key>endColor</key><array><real>1</real><real>1</real><real>1</real><real>inf</real></array>",
       "endColor"},
      {"<key>startColorVariance</key><array><real>0</real><real>3</real><real>0</real></array>",
       "startColorVariance"},
      {"<key>emissionRate</key><real>nan</real>", "emissionRate"},
      {"<key>emissionRate</key><real>-5</real>", "emissionRate"},
      {"<key>duration</key><real>nan</real>", "duration"},
      {"<key>duration</key><real>-0.5</real>", "duration"},
      {"<key>duration</key><real>1e300</real>", "duration"},
      {"<key>life</key><real>-1</real>", "life"},
      {"<key>lifeVariance</key><real>-0.2</real>", "lifeVariance"},
      {"<key>startSize</key><real>inf</real>", "startSize"},
      {"<key>endSize</key><real>1e400</real>", "endSize"},
      {"<key>speed</key><real>nan160</real>", "speed"},
      {"<key>angle</key><real>12abc</real>", "angle"},
      {"<key>gravityY</key><real>-1e300</real>", "gravityY"},
      {"<key>endSpin</key><real>infinity</real>", "endSpin"},
      {"<key>positionVarianceX</key><real></real>", "positionVarianceX"},
      {"<key>speedVariance</key><real>0x10</real>", "speedVariance"},
  };
  for (const auto& c : cases) {
    write(t.assetDir() / "bad.plist", std::string("<plist><dict>") + c.entry + "</dict></plist>");
    ParticleConfig cfg;
    // A value that differs from the default, so the last check in the loop can tell that a refused
    // file leaves default settings behind and not what the caller had there before.
    cfg.maxParticles = 7;
    std::string err;
    EXPECT_FALSE(readParticleFile((t.assetDir() / "bad.plist").string(), cfg, &err)) << c.entry;
    // The key is looked for with its quotation marks, so that a message about "lifeVariance" does
    // not pass for one about "life".
    EXPECT_NE(err.find(std::string("\"") + c.key + "\""), std::string::npos) << c.entry << " -> " << err;
    EXPECT_EQ(cfg.maxParticles, ParticleConfig{}.maxParticles) << c.entry;
  }
  // Blanks around a number, a leading plus and the edges of each range are still fine.
  write(t.assetDir() / "edges.plist", R"(<plist><dict>
  <key>duration</key><real>-1</real><key>life</key><real> 0 </real><key>speed</key><real>+12.5</real>
  <key>maxParticles</key><integer>100000</integer><key>endColor</key><array><real>0</real><real>1</real>
  <real>1</real><real>0</real></array></dict></plist>)");
  ParticleConfig cfg;
  std::string err;
  ASSERT_TRUE(readParticleFile((t.assetDir() / "edges.plist").string(), cfg, &err)) << err;
  // The plus is accepted here although parseDecimal turns "+1" down, so this leniency belongs to
  // the particle file reader.
  EXPECT_DOUBLE_EQ(cfg.speed, 12.5);
  EXPECT_EQ(cfg.maxParticles, 100000);
}

TEST(ParticleFile, AFileBeyondOneMegabyteIsRefusedUnreadAndReportedMissing) {
  test::TestEngine t;
  std::string big = "<plist><dict><key>life</key><real>1</real>";
  // Pads with blanks up to one byte over the limit; 15 is the length of the closing tags added
  // next. The file stays well-formed, so size is the only ground for refusing it.
  big += std::string((1 << 20) + 1 - big.size() - 15, ' ');
  big += "</dict></plist>";
  ASSERT_EQ(big.size(), (1u << 20) + 1);
  write(t.assetDir() / "big.plist", big);
  ParticleConfig cfg;
  std::string err;
  EXPECT_FALSE(readParticleFile((t.assetDir() / "big.plist").string(), cfg, &err));
  EXPECT_NE(err.find("larger than"), std::string::npos) << err;
  big.erase(big.size() - 16, 1);  // one blank less, and the file is read
  write(t.assetDir() / "fits.plist", big);
  // Exactly 1048576 bytes, which shows that the limit itself is still allowed.
  EXPECT_TRUE(readParticleFile((t.assetDir() / "fits.plist").string(), cfg, &err)) << err;

  Layer* layer = t.runPlainScene();
  auto* p = layer->add(ParticleSystem::create("big.plist"));
  // A screen that makes the same emitter again, or many, hears of the damaged file only once.
  for (int i = 0; i < 3; ++i) layer->add(ParticleSystem::create("big.plist"));
  t.run(0.5);
  EXPECT_EQ(p->particleCount(), 0u);
  auto missing = t.events("missing");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].str("file"), "big.plist");
}

TEST(ParticleSystemTest, ResetEmitsAnewAndStopLetsLiveParticlesFinish) {
  test::TestEngine t;
  write(t.assetDir() / "burst.plist", R"(<plist><dict>
  <key>duration</key><real>-1</real><key>emissionRate</key><real>60</real>
  <key>life</key><real>0.5</real><key>maxParticles</key><integer>100</integer></dict></plist>)");
  Layer* layer = t.runPlainScene();
  auto* p = layer->add(ParticleSystem::create("burst.plist"));
  // Stopped before the first frame, so the second that follows must produce nothing.
  p->stopSystem();
  t.run(1);
  EXPECT_EQ(p->particleCount(), 0u);
  p->resetSystem();
  t.run(0.3);
  // At 60 a second, 0.3 s gives about 18 particles, so 10 leaves room for how the frames fall.
  EXPECT_GT(p->particleCount(), 10u);
  p->stopSystem();
  std::size_t live = p->particleCount();
  t.run(0.1);
  // Stopping ends emission only: the count may no longer grow, but particles younger than their
  // 0.5 s life are still there.
  EXPECT_LE(p->particleCount(), live);
  EXPECT_GT(p->particleCount(), 0u);
  t.run(0.5);
  // By now 0.6 s have passed since the stop, longer than a particle lives.
  EXPECT_EQ(p->particleCount(), 0u);
  auto* missing = layer->add(ParticleSystem::create("nope.plist"));
  // Resetting an emitter whose file was not found must be harmless and emit nothing.
  missing->resetSystem();
  t.run(0.5);
  EXPECT_EQ(missing->particleCount(), 0u);
}

struct BarCase {
  double percent;
  Rect visible;
};

// The visible part is given as fractions of the picture. With a change rate of 1, 0 only the width
// follows the percentage, so the height stays full although the midpoint has a y of 0.1.
TEST(ProgressTimerTest, ABarGrowingFromTheLeftShowsItsPercentage) {
  test::TestEngine t;
  t.addPicture("bar.png", 500, 40);
  auto bar = ProgressTimer::create("bar.png");
  bar->setBarChangeRate({1, 0});
  bar->setMidpoint({0, 0.1});
  for (BarCase c : {BarCase{0, {0, 0, 0, 1}}, BarCase{50, {0, 0, 0.5, 1}}, BarCase{100, {0, 0, 1, 1}}}) {
    bar->setPercentage(c.percent);
    Rect f = bar->visibleFraction();
    EXPECT_NEAR(f.minX(), c.visible.minX(), 1e-9) << c.percent;
    EXPECT_NEAR(f.size.width, c.visible.size.width, 1e-9) << c.percent;
    EXPECT_NEAR(f.minY(), 0, 1e-9);
    EXPECT_NEAR(f.size.height, 1, 1e-9);
  }
  // From a midpoint in the middle the bar grows both ways: 50 percent covers 0.25 to 0.75.
  bar->setMidpoint({0.5, 0.5});
  bar->setPercentage(50);
  EXPECT_NEAR(bar->visibleFraction().minX(), 0.25, 1e-9);
}

TEST(LabelTest, ContentSizeComesFromTheFontAndAMissingFontIsReported) {
  test::TestEngine t;
  // Text in a font that cannot be found still gets a usable size.
  auto l = Label::create("250", "f_none.ttf", 32);
  EXPECT_GT(l->contentSize().width, 0);
  Size three = l->contentSize();
  l->setString("12345");
  EXPECT_GT(l->contentSize().width, three.width);
  // Changing the text measures it again but must not report the font a second time.
  EXPECT_EQ(t.events("missing").size(), 1u);
}

}  // namespace
