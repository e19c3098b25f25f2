/*
 * Checks the spectrum row sent to the page from samples to text: a generated tone goes through
 * AudioSpectrum, its last frame becomes a JSON message, and the decoded bytes are compared with
 * the tone's frequency and level.
 */
#include "spectrum/audio_spectrum.h"
#include "web/web_spectrum.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(WebSpectrum, ARowShowsTheToneInItsColumnAsAByteOfItsLevel) {
    AudioSpectrum spectrum(12000, 5);
    std::vector<float> last;
    // Each frame overwrites the one before, so the checks see the last.
    spectrum.onFrame = [&](const std::vector<float>& db) { last = db; };
    std::vector<int16_t> tone(12000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(std::lround(0.5 * 32767 * std::sin(2 * std::numbers::pi * 1500 * i / 12000.0)));
    spectrum.Feed(tone.data(), tone.size());
    ASSERT_FALSE(last.empty());

    const QByteArray message = WebSpectrumMessage(last, spectrum.BinHz(), AudioSpectrum::kTopHz);
    // A small text: a few hundred bytes, a few times a second.
    EXPECT_LT(message.size(), 256);
    const QJsonObject o = QJsonDocument::fromJson(message).object();
    EXPECT_EQ(o.value("t").toString(), "spectrum");
    EXPECT_EQ(o.value("top").toDouble(), 6000);
    const QByteArray row = QByteArray::fromBase64(o.value("db").toString().toLatin1());
    ASSERT_EQ(row.size(), kWebSpectrumColumns);
    // Compared unsigned: where char is signed, a level near 242 would read as negative and lose to
    // the floor.
    const auto peak = std::max_element(row.begin(), row.end(), [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    });
    // 1500 of 6000 Hz puts the peak a quarter of the way along the row.
    EXPECT_EQ(peak - row.begin(), 1500 * kWebSpectrumColumns / 6000);
    // -6 dB of full scale on the 120 dB the byte spans.
    EXPECT_NEAR(static_cast<unsigned char>(*peak), 255 * (1 - 6.0 / 120), 2);
    // Far from the tone, close to the floor.
    EXPECT_LT(static_cast<unsigned char>(row[100]), 60);
}

TEST(WebSpectrum, NoFrameIsARowAtTheFloor) {
    // Even without levels the row keeps its full width.
    EXPECT_EQ(WebSpectrumRow({}, 11.7, 6000), QByteArray(kWebSpectrumColumns, '\0'));
}

}  // namespace
