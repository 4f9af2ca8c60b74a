// The SDL2_mixer audio layer on SDL's disk driver: the mixed samples land in a file, so
// what the listener would hear can be measured. The music is a short tone encoded to MP3
// here, by lame.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SdlMixerAudio.h"

namespace {

using namespace std::chrono_literals;

// Writes a 16-bit mono 440 Hz tone under a header built by hand; 0.6 s gives 26460 samples, or
// 52920 bytes of data. The numbers go out in the machine's own byte order, which has to be
// little-endian for the result to be a valid WAV.
void WriteToneWav(const std::string& path, double seconds) {
  const uint32_t rate = 44100;
  const auto count = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> samples(count);
  for (uint32_t k = 0; k < count; ++k)
    samples[k] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * k / rate));
  const auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36, so 0.6 s gives 52956.
  put32(out, 36 + count * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, count * 2);
  out.write(reinterpret_cast<const char*>(samples.data()), count * 2);
}

class DiskDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    dir = new QTemporaryDir;
    mp3 = dir->filePath("tone.mp3").toStdString();
    const std::string wav = dir->filePath("tone.wav").toStdString();
    WriteToneWav(wav, 0.6);
    const std::string encode = std::string(LAME_PROGRAM) + " --quiet -b 128 '" + wav + "' '" + mp3 + "'";
    // The outcome is kept and asserted in SetUp, so that without lame a test stops there with the
    // reason.
    encoded = std::system(encode.c_str()) == 0;
  }
  static void TearDownTestSuite() { delete dir; }

  void SetUp() override {
    ASSERT_TRUE(encoded) << "lame could not make the test's MP3 (scripts/install-deps.sh installs it)";
    library = audio::BindSdlMixer();
    ASSERT_NE(library, nullptr);
  }

  // Opens the device writing into a fresh file, plays the tone through `play`, closes the
  // device and returns the sum of the squared samples written: trailing silence adds
  // nothing, so runs of different lengths compare.
  template <typename Play>
  double Energy(Play play) {
    const std::string out = dir->filePath(QString("out%1.raw").arg(run++)).toStdString();
    // The disk driver takes its file name as the device opens, so this has to come before
    // OpenDevice.
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
      // Declared before the stream and so destroyed after it; both are gone before the file is
      // read below.
      auto device = library->OpenDevice("", "");
      EXPECT_NE(device, nullptr);
      // A sum of squares cannot be negative, so -1 fails the comparisons in the tests as well.
      if (!device) return -1;
      auto stream = library->OpenSound(device.get(), library->OpenSampleSource(mp3), true);
      EXPECT_NE(stream, nullptr);
      if (!stream) return -1;
      play(*stream);
      WaitForEnd(*stream);
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
    double sum = 0;
    // Summed as double: at a peak of 12000 one square is 144 million, and about fifteen of those
    // would overflow an int.
    for (size_t k = 0; k < bytes.size() / 2; ++k) sum += double(samples[k]) * samples[k];
    return sum;
  }

  static void WaitForEnd(const audio::OutputStream& stream) {
    // Gives up after 500 waits of 10 ms, about 5 s, so a stream that does not end cannot hang the
    // test.
    for (int k = 0; k < 500 && stream.IsPlaying(); ++k) std::this_thread::sleep_for(10ms);
  }

  static inline QTemporaryDir* dir = nullptr;
  static inline std::string mp3;
  static inline bool encoded = false;
  std::unique_ptr<audio::AudioLibrary> library;
  int run = 0;
};

TEST_F(DiskDriver, TheWrittenSamplesFollowTheVolumeNeverLouderThanFull) {
  const auto at = [](float volume) {
    return [volume](audio::OutputStream& s) {
      s.SetVolume(volume);
      s.Play();
    };
  };
  const double full = Energy(at(1.0f));
  ASSERT_GT(full, 0.0);
  // Energy grows with the square of the gain: a quarter of the volume leaves a sixteenth of the
  // energy, and the root brings back 0.25.
  EXPECT_NEAR(std::sqrt(Energy(at(0.25f)) / full), 0.25, 0.01);
  // 65/41 is about 1.59. Applied as it stands it would lift the 12000 peak to some 19000, which
  // still fits 16 bits, so a missing clamp would show as 1.59 here.
  EXPECT_NEAR(std::sqrt(Energy(at(65.0f / 41.0f)) / full), 1.0, 0.005);
  EXPECT_EQ(Energy(at(0.0f)), 0.0);
}

TEST_F(DiskDriver, StopKeepsThePlaceAndResetGoesBackToTheStart) {
  const double once = Energy([](audio::OutputStream& s) {
    s.SetVolume(1.0f);
    s.Play();
  });
  const double paused = Energy([](audio::OutputStream& s) {
    s.SetVolume(1.0f);
    s.Play();
    std::this_thread::sleep_for(250ms);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    std::this_thread::sleep_for(150ms);
    s.Play();
  });
  const double restarted = Energy([](audio::OutputStream& s) {
    s.SetVolume(1.0f);
    s.Play();
    std::this_thread::sleep_for(250ms);
    s.Stop();
    s.Reset();
    s.Play();
  });
  // Losing the place would add energy by playing the start again, and skipping ahead would take
  // some away.
  EXPECT_NEAR(paused / once, 1.0, 0.02);
  // About 0.25 s is heard before the 0.6 s tone starts over, so the ratio should be near 0.85 /
  // 0.6 = 1.4; 1.2 leaves room for timing.
  EXPECT_GT(restarted / once, 1.2);  // the first part twice
}

TEST_F(DiskDriver, AFileThatDoesNotDecodeGivesNoSourceAndNoStream) {
  const std::string junk = dir->filePath("junk.mp3").toStdString();
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is opened below.
  std::ofstream(junk) << "ID3 but nothing else of an MP3 in here";
  setenv("SDL_DISKAUDIOFILE", dir->filePath("junk.raw").toStdString().c_str(), 1);
  auto device = library->OpenDevice("", "");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(library->OpenSampleSource(junk), nullptr);
  EXPECT_EQ(library->OpenSampleSource(dir->filePath("absent.mp3").toStdString()), nullptr);
  // Energy passes the result of OpenSampleSource straight on, so a null source has to be refused
  // here; the last check does the same for a null device with a good source.
  EXPECT_EQ(library->OpenSound(device.get(), nullptr, true), nullptr);
  EXPECT_EQ(library->OpenSound(nullptr, library->OpenSampleSource(mp3), true), nullptr);
}

TEST(SdlMixerBinding, AMissingLibraryBindsNothing) {
  EXPECT_EQ(audio::BindSdlMixer("libSDL2_mixer-absent.so.0"), nullptr);
  // A library without the mixer's entry points is as good as none.
  EXPECT_EQ(audio::BindSdlMixer("libm.so.6"), nullptr);
}

}  // namespace
