#include "ui/widgets/frame_pacer.h"

#include "ui/widgets/seven_segment_digit.h"
#include "ui/widgets/slide_rule.h"
#include "ui/widgets_test_support.h"

#include <QElapsedTimer>
#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace {

// The first change after a quiet spell is on the screen at once; changes within a frame of it
// wait, and come together at the next frame, however many widgets made them.
TEST(FramePacer, AChangeAfterAQuietSpellPaintsAtOnceAndTheNextOnesTogetherAFrameLater) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* digit = new SevenSegmentDigit;
    auto* scale = new SlideRule;
    layout->addWidget(digit);
    layout->addWidget(scale);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter digitPaints(digit);
    PaintCounter scalePaints(scale);
    digitPaints.Flush();
    scalePaints.Flush();
    QTest::qWait(FramePacer::kFrameMs);

    QElapsedTimer since;
    since.start();
    digit->SetValue(7);
    QCoreApplication::processEvents();
    EXPECT_EQ(digitPaints.Count(), 1);

    scale->UpdateScale(9.583, 0.005, true);
    digit->SetValue(8);
    QCoreApplication::processEvents();
    if (since.elapsed() < FramePacer::kFrameMs - FramePacer::kEarlyMs) {
        EXPECT_EQ(scalePaints.Count(), 0);
        EXPECT_EQ(digitPaints.Count(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(scalePaints.Count() == 1 && digitPaints.Count() == 2, 5000);
    EXPECT_GE(since.elapsed(), FramePacer::kFrameMs - FramePacer::kEarlyMs);
}

// The held knob's wake paints what waits at once (its own timer paces it), and the frame after
// it is a whole frame later.
TEST(FramePacer, AFrameNowPaintsWhatWaitsAtOnce) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* digit = new SevenSegmentDigit;
    layout->addWidget(digit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter paints(digit);
    paints.Flush();
    QTest::qWait(FramePacer::kFrameMs);
    digit->SetValue(1);  // painted at once, and the frame starts
    QCoreApplication::processEvents();
    const int before = paints.Count();
    QElapsedTimer since;
    since.start();
    digit->SetValue(2);
    ASSERT_TRUE(FramePacer::Instance().Waiting());
    FramePacer::Instance().FrameNow();
    EXPECT_FALSE(FramePacer::Instance().Waiting());
    QCoreApplication::processEvents();
    if (since.elapsed() < FramePacer::kFrameMs - FramePacer::kEarlyMs) {
        EXPECT_EQ(paints.Count(), before + 1);
    }
    digit->SetValue(3);
    EXPECT_TRUE(FramePacer::Instance().Waiting()) << "the next change waits for the next frame";
    QTRY_VERIFY_WITH_TIMEOUT(!FramePacer::Instance().Waiting(), 5000);
}

// A widget deleted while it waits for its frame is left out of it.
TEST(FramePacer, AWidgetGoneBeforeItsFrameIsSkipped) {
    auto* digit = new SevenSegmentDigit;
    PaintCounter paints(digit);
    digit->SetValue(3);
    digit->SetValue(4);
    digit->SetValue(5);
    delete digit;
    QTRY_VERIFY_WITH_TIMEOUT(!FramePacer::Instance().Waiting(), 5000);
}

}  // namespace
