// The calendar's wx surface drawing into bitmaps and painting a window,
// checked at pixels whose places follow from the calls; the pictures are
// left beside the window screenshots of the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/window.h>

#include "platform/ui/child_window.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/calendar/graphics_wx/graphics_wx.h"

namespace kelo::calendar {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::ScreenshotFolder;
using kelo::ui::testing::WaitUntil;

// Each drawing test hands a list of calls to Draw, which runs them on a fresh surface over a white
// bitmap, saves the result and returns it as an image. PixelAt, Near, FindInk and BlendedPixels
// then turn that image into colours, tolerances, boxes and counts. Some tests sample pixels on
// both sides of an expected edge, others draw the same thing in two ways and count the pixels that
// differ. Measuring and surfaces without a drawing are tested with no picture, and the last test
// paints a real window, which needs the event loop. Colours are written 0xAARRGGBB.
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kGreen = 0xFF00A000;
constexpr Argb kBlue = 0xFF0000FF;
constexpr Argb kBlack = 0xFF000000;
constexpr Argb kWhite = 0xFFFFFFFF;

// A picture of `width` x `height` on white, drawn by `draw`, kept as
// "<name>.png" in the screenshot folder.
wxImage Draw(const std::string& name, int width, int height,
             const std::function<void(CCalendarGraphicsWx&)>& draw) {
  wxBitmap bitmap(width, height, 24);
  {
    // The inner scope ends the surface, and with it the drawing into the bitmap, before the
    // picture is read.
    CCalendarGraphicsWx surface;
    EXPECT_TRUE(surface.BeginBitmap(bitmap));
    EXPECT_TRUE(surface.Clear(kWhite));
    draw(surface);
  }
  wxImage image = bitmap.ConvertToImage();
  std::filesystem::create_directories(ScreenshotFolder());
  EXPECT_TRUE(image.SaveFile(ScreenshotFolder() + "/calendar_graphics_" + name + ".png", wxBITMAP_TYPE_PNG));
  return image;
}

// The alpha byte is set to full whatever the image holds, so the result compares directly with the
// opaque constants: channels of 0xCD each give 0xFFCDCDCD.
Argb PixelAt(const wxImage& image, int x, int y) {
  return kBlack | (static_cast<Argb>(image.GetRed(x, y)) << 16) | (static_cast<Argb>(image.GetGreen(x, y)) << 8) |
         image.GetBlue(x, y);
}

// Each of the three colour channels is compared on its own and alpha is left out. The tolerance is
// inclusive: with 3, a channel of 252 still matches 255 and one of 251 does not.
bool Near(Argb actual, Argb expected, int tolerance = 3) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}

// The box around the dark pixels (ink) of the image; empty when there is
// none.
struct Ink {
  // The sides start inside out, so the first dark pixel sets all four through min and max, and a
  // right side still at -1 marks an empty box. The sides are inclusive pixel positions. The
  // centres mean nothing while the box is empty.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
};

Ink FindInk(const wxImage& image) {
  Ink ink;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      // A pixel counts as ink when its channels add up to at most 384, an average of 128. Faint
      // blends at the edge of a letter therefore do not widen the box, while pure blue text, with
      // a sum of 255, still counts.
      if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 3 * 128) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// Pixels that are neither of the two pure colours: smoothing's blends.
int BlendedPixels(const wxImage& image, Argb one, Argb other) {
  int blended = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const Argb pixel = PixelAt(image, x, y);
      // The margin of 8 lets nearly pure pixels pass as pure. Between black and white, greys from
      // 9 to 246 count as blended.
      if (!Near(pixel, one, 8) && !Near(pixel, other, 8)) ++blended;
    }
  }
  return blended;
}

const CCalendarFont kFont("DejaVu Sans", 10, false);

TEST(CalendarGraphicsWx, FillsAndOutlinesCoverTheirPixels) {
  const wxImage image = Draw("shapes", 120, 80, [](CCalendarGraphicsWx& g) {
    g.FillRectangle(kRed, CCalendarRectangle(10, 10, 20, 10));
    g.DrawRectangle(kBlue, CCalendarRectangle(40, 10, 20, 10));
    g.DrawLine(kGreen, 2, CCalendarPoint(10, 40), CCalendarPoint(50, 40));
    // Black at alpha 50 leaves 205 of 255 parts of the white below it, so each channel becomes
    // 205, or 0xCD, as the table expects.
    g.FillRectangle(CCalendarColor::WithAlpha(50, kBlack), CCalendarRectangle(70, 10, 20, 20));
    // The slanted edge runs from (110, 50) to (70, 70). At x = 105 it lies at y = 52.5, so the
    // sample at (105, 65) is outside, while (72, 52) is well inside near the square corner.
    g.FillPolygon(kBlue, {{70, 50}, {110, 50}, {70, 70}});
    // A polygon without points has to be accepted and leave the picture as it is.
    g.FillPolygon(kRed, {});
  });
  // The samples sit on the last painted pixel and the first unpainted one. The fill from x = 10
  // with width 20 ends at column 29, so column 30 must be white; the line of width 2 at y = 40
  // covers rows 39 and 40 only.
  const struct {
    int x, y;
    Argb colour;
  } cases[] = {
      {10, 10, kRed},   {29, 19, kRed},   {30, 10, kWhite}, {10, 20, kWhite},  // fill: w x h pixels
      {40, 10, kBlue},  {60, 20, kBlue},  {50, 15, kWhite}, {61, 10, kWhite},  // outline: w + 1 columns
      {20, 39, kGreen}, {20, 40, kGreen}, {20, 38, kWhite}, {20, 41, kWhite},  // 2-pixel line
      {80, 20, 0xFFCDCDCD},                                                    // black at alpha 50
      {72, 52, kBlue},  {105, 65, kWhite},                                     // triangle
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(PixelAt(image, c.x, c.y), c.colour))
        << c.x << "," << c.y << ": " << std::hex << PixelAt(image, c.x, c.y);
  }
}

TEST(CalendarGraphicsWx, GradientsBlendFromTopToBottom) {
  const wxImage image = Draw("gradients", 40, 100, [](CCalendarGraphicsWx& g) {
    g.FillRectangleGradient(CCalendarRectangle(0, 0, 10, 100), kBlack, kWhite);
    // An odd height: the upper part is the shorter.
    g.FillRectangleSplitGradient(CCalendarRectangle(20, 0, 10, 11), kRed, kRed, kBlue, kBlue);
  });
  EXPECT_LT(image.GetRed(5, 0), 8);
  EXPECT_GT(image.GetRed(5, 99), 247);
  // Row 50 has its middle at 50.5 of 100 rows, which gives about 129. The margin leaves room for
  // rounding in the blend.
  EXPECT_NEAR(image.GetRed(5, 50), 128, 8);
  for (int y = 0; y < 11; ++y) {
    EXPECT_TRUE(Near(PixelAt(image, 25, y), y < 5 ? kRed : kBlue)) << "row " << y;
  }
  EXPECT_TRUE(Near(PixelAt(image, 25, 11), kWhite));
}

TEST(CalendarGraphicsWx, ClipsNestAndComeOffInTurn) {
  const struct {
    int32_t mode;
    bool outer_only_painted;  // in the second clip, outside the first
  } cases[] = {{CCalendarGraphics::kClipIntersect, false}, {CCalendarGraphics::kClipReplace, true}, {0, true}};
  for (const auto& c : cases) {
    const wxImage image = Draw("clip_" + std::to_string(c.mode), 100, 100, [&](CCalendarGraphicsWx& g) {
      g.PushClip(CCalendarRectangle(0, 0, 50, 50), CCalendarGraphics::kClipReplace);
      g.PushClip(CCalendarRectangle(25, 25, 50, 50), c.mode);
      // The red covers the whole picture, so the clip alone shapes it. With intersection only 25
      // to 49 in both directions turns red; otherwise the second clip's whole square, 25 to 74,
      // does.
      g.FillRectangle(kRed, CCalendarRectangle(0, 0, 100, 100));
      g.PopClip();
      // This square lies inside the first clip and outside the second, so it shows only if the pop
      // took the second clip off.
      g.FillRectangle(kBlue, CCalendarRectangle(0, 0, 10, 10));
      g.PopClip();
      g.PopClip();  // one too many: nothing to take off
      // This corner lies outside both clips and shows only once neither is left. It also shows
      // that the surplus pop did not stop later drawing.
      g.FillRectangle(kGreen, CCalendarRectangle(90, 90, 10, 10));
    });
    SCOPED_TRACE(c.mode);
    EXPECT_TRUE(Near(PixelAt(image, 30, 30), kRed));
    EXPECT_TRUE(Near(PixelAt(image, 60, 60), c.outer_only_painted ? kRed : kWhite));
    EXPECT_TRUE(Near(PixelAt(image, 12, 12), kWhite));
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), kBlue));
    EXPECT_TRUE(Near(PixelAt(image, 95, 95), kGreen));
  }
}

TEST(CalendarGraphicsWx, SmoothingHoldsBetweenPushAndPop) {
  // The line falls one pixel for every three across, so its edge cuts through pixels. Smoothing
  // must leave greys there, and drawing without it must give black and white alone.
  const auto diagonal = [](CCalendarGraphicsWx& g) { g.DrawLine(kBlack, CCalendarPoint(0, 0), CCalendarPoint(60, 20)); };
  const struct {
    const char* name;
    std::function<void(CCalendarGraphicsWx&)> draw;
    bool blended;
  } cases[] = {
      {"plain", diagonal, false},
      {"smoothed",
       [&](CCalendarGraphicsWx& g) {
         g.PushSmoothingMode();
         g.SetSmoothingMode(CCalendarGraphics::kSmoothingAntiAlias);
         diagonal(g);
       },
       true},
      {"popped",
       [&](CCalendarGraphicsWx& g) {
         g.PushSmoothingMode();
         g.SetSmoothingMode(CCalendarGraphics::kSmoothingAntiAlias);
         // The pop has to bring back the mode that held at the push, which here is the unsmoothed
         // one a new surface starts with.
         g.PopSmoothingMode();
         g.PopSmoothingMode();  // nothing pushed: no change
         diagonal(g);
       },
       false},
      {"unknown_mode",
       [&](CCalendarGraphicsWx& g) {
         // A mode of 2 has to leave drawing unsmoothed rather than count as any value other than
         // zero switching smoothing on.
         g.SetSmoothingMode(2);
         diagonal(g);
       },
       false},
      {"kept_over_clip",
       [&](CCalendarGraphicsWx& g) {
         g.PushClip(CCalendarRectangle(0, 0, 60, 20), CCalendarGraphics::kClipReplace);
         // The mode is set while the clip is on and has to outlast it. Taking the clip off by
         // restoring the whole drawing state would bring the unsmoothed mode back and fail this
         // case.
         g.SetSmoothingMode(CCalendarGraphics::kSmoothingAntiAlias);
         g.PopClip();
         diagonal(g);
       },
       true},
  };
  for (const auto& c : cases) {
    const wxImage image = Draw(std::string("smoothing_") + c.name, 61, 21, c.draw);
    EXPECT_EQ(BlendedPixels(image, kBlack, kWhite) > 0, c.blended) << c.name;
  }
}

TEST(CalendarGraphicsWx, PathsJoinLinesAndArcsIntoFigures) {
  const wxImage image = Draw("paths", 140, 60, [](CCalendarGraphicsWx& g) {
    // A box with round corners of radius 10, as the calendar's items.
    const auto rounded = g.CreatePath();
    // A failed assertion leaves only this lambda. Draw still saves the unfinished picture, and the
    // checks below it still run.
    ASSERT_TRUE(rounded);
    // Angles are in degrees, from the right and clockwise on the screen. This arc runs from (10,
    // 20) to (20, 10) and the next starts at (50, 10), so the path itself must add the straight
    // top edge between them. The other arcs go on round the box in the same way.
    rounded->AddArc(10, 10, 20, 20, 180, 90);
    rounded->AddArc(40, 10, 20, 20, 270, 90);
    rounded->AddArc(40, 30, 20, 20, 0, 90);
    rounded->AddArc(10, 30, 20, 20, 90, 90);
    // The last arc ends at (10, 40) and the first began at (10, 20); closing the figure adds the
    // left edge between them.
    rounded->CloseFigure();
    g.FillPath(*rounded, kBlue);
    const auto blended = g.CreatePath();
    blended->AddPolygon({{80, 10}, {130, 10}, {130, 50}, {80, 50}});
    // Angle 0 runs the blend from left to right. Column 105 has its middle 25.5 pixels into a
    // width of 50, so it comes out near 130, within the margin around 128.
    g.FillPathGradient(*blended, CCalendarRectangle(80, 10, 50, 40), kBlack, kWhite, 0);
    const auto empty = g.CreatePath();
    empty->AddPolygon({});
    g.FillPath(*empty, kRed);
  });
  // The middle of this pixel is about 12 pixels from the corner's centre at (20, 20), beyond the
  // radius of 10.
  EXPECT_TRUE(Near(PixelAt(image, 11, 11), kWhite));  // cut corner
  EXPECT_TRUE(Near(PixelAt(image, 35, 30), kBlue));
  EXPECT_TRUE(Near(PixelAt(image, 20, 11), kBlue));   // where the arc meets the edge
  EXPECT_TRUE(Near(PixelAt(image, 59, 49), kWhite));
  EXPECT_LT(image.GetRed(81, 30), 16);
  EXPECT_GT(image.GetRed(128, 30), 239);
  EXPECT_NEAR(image.GetRed(105, 30), 128, 12);
}

// Rounded corners take quarter circles kept ready; any other arc is
// reckoned where it is drawn, on the same points.
TEST(CalendarGraphicsWx, AnArcCoversThePixelsOfItsQuartersDrawnInTurn) {
  const auto outline = [](const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& arcs) {
    return Draw(name, 60, 60, [&](CCalendarGraphicsWx& g) {
      const auto path = g.CreatePath();
      ASSERT_TRUE(path);
      // The arcs go into one path and are stroked together, so where one ends and the next begins
      // must leave no gap, doubled edge or stray line.
      for (const auto& [start, sweep] : arcs) path->AddArc(5, 5, 50, 40, start, sweep);
      g.PushSmoothingMode();
      g.SetSmoothingMode(CCalendarGraphics::kSmoothingAntiAlias);
      g.DrawPath(*path, kBlack, 2);
      g.PopSmoothingMode();
    });
  };
  const wxImage whole = outline("arc_whole", {{0, 360}});
  const wxImage quarters = outline("arc_quarters", {{0, 90}, {90, 90}, {180, 90}, {270, 90}});
  // The halves start at -90 and 90 degrees and meet at the top and bottom of the ellipse, which
  // the samples at x = 30 check. The white middle shows that no straight line joins those two
  // points.
  const wxImage halves = outline("arc_halves", {{-90, 180}, {90, 180}});
  // Two blank pictures would also agree, so this first makes sure that something smoothed was
  // drawn.
  ASSERT_GT(BlendedPixels(whole, kBlack, kWhite), 0);
  int differing = 0;
  for (int y = 0; y < whole.GetHeight(); ++y) {
    for (int x = 0; x < whole.GetWidth(); ++x) {
      // The comparison is exact, with no tolerance, since both ways of drawing must end on the
      // same points. Counting gives one failure with a number instead of one for each pixel.
      differing += PixelAt(whole, x, y) != PixelAt(quarters, x, y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(Near(PixelAt(halves, 30, 5), kBlack, 100));
  EXPECT_TRUE(Near(PixelAt(halves, 30, 44), kBlack, 100));
  EXPECT_TRUE(Near(PixelAt(halves, 30, 25), kWhite));
}

TEST(CalendarGraphicsWx, TextIsPlacedByItsFormatBits) {
  const int width = 300;
  const int height = 60;
  const struct {
    uint32_t format;
    double x_share;  // where the ink's centre lies across the box
    double y_share;
  } cases[] = {
      {kTextLeft | kTextTop, 0.0, 0.0},
      {kTextRight | kTextTop, 1.0, 0.0},
      {kTextCenter | kTextTop, 0.5, 0.0},
      {kTextLeft | kTextRight | kTextCenter, 0.5, 0.0},  // centre wins
      {kTextCenter | kTextVerticalCenter, 0.5, 0.5},
      {kTextCenter | kTextVerticalCenter | kTextTop, 0.5, 0.0},  // top wins
  };
  for (const auto& c : cases) {
    const wxImage image = Draw("text_" + std::to_string(c.format), width, height, [&](CCalendarGraphicsWx& g) {
      g.DrawString("Recording", kFont, CCalendarRectangle(0, 0, width, height), kBlack, c.format | kTextNoClip);
    });
    const Ink ink = FindInk(image);
    ASSERT_FALSE(ink.Empty()) << c.format;
    const double ink_width = ink.right - ink.left;
    const double ink_height = ink.bottom - ink.top;
    // A share of 0 puts the ink against the left side, 1 against the right. For ink 60 wide in a
    // box of 300 the centre is expected at 30, 150 or 270. The margins allow for the space a font
    // leaves around its letters, which is larger above and below.
    EXPECT_NEAR(ink.CentreX(), ink_width / 2 + c.x_share * (width - ink_width), 4) << c.format;
    EXPECT_NEAR(ink.CentreY(), ink_height / 2 + c.y_share * (height - ink_height), 6) << c.format;
  }
}

TEST(CalendarGraphicsWx, TurnedTextKeepsItsOrderWhenReadRightToLeft) {
  constexpr uint32_t kTurned = kTextCenter | kTextVerticalCenter | kTextVertical;
  const auto turned = [&](uint32_t format) {
    return Draw("text_turned_" + std::to_string(format), 30, 120, [&](CCalendarGraphicsWx& g) {
      // The text mixes digits, a dash and a Latin word because their order depends on the reading
      // direction of the line; a single Latin word would look the same either way and prove
      // nothing.
      g.DrawString("3 - 9 Mar", kFont, CCalendarRectangle(0, 0, 30, 120), kBlack, format);
    });
  };
  const wxImage plain = turned(kTurned);
  const wxImage right_to_left = turned(kTurned | kTextRightToLeft);
  ASSERT_FALSE(FindInk(plain).Empty());
  int differing = 0;
  for (int y = 0; y < plain.GetHeight(); ++y) {
    for (int x = 0; x < plain.GetWidth(); ++x) differing += PixelAt(plain, x, y) != PixelAt(right_to_left, x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST(CalendarGraphicsWx, TextWrapsOnlyWhenAskedAndTurnsWhenVertical) {
  const std::string text = "Release of the sterilizer cycle";
  const wxImage one_line = Draw("text_nowrap", 80, 80, [&](CCalendarGraphicsWx& g) {
    g.DrawString(text, kFont, CCalendarRectangle(0, 0, 80, 80), kBlack, kTextLeft | kTextTop);
  });
  const wxImage wrapped = Draw("text_wrap", 80, 80, [&](CCalendarGraphicsWx& g) {
    g.DrawString(text, kFont, CCalendarRectangle(0, 0, 80, 80), kBlack, kTextLeft | kTextTop | kTextWordBreak);
  });
  const wxImage turned = Draw("text_vertical", 40, 200, [&](CCalendarGraphicsWx& g) {
    g.DrawString("Vertical", kFont, CCalendarRectangle(0, 0, 40, 200), kBlack, kTextLeft | kTextTop | kTextVertical);
  });
  const wxImage clipped = Draw("text_clipped", 80, 40, [&](CCalendarGraphicsWx& g) {
    g.DrawString(text, kFont, CCalendarRectangle(10, 10, 30, 20), kBlack, kTextLeft | kTextTop);
  });
  CCalendarGraphicsWx measuring;
  ASSERT_TRUE(measuring.BeginMeasure());
  // The line height is measured rather than written down, so the limits below follow the font
  // actually found.
  const int32_t line = measuring.GetFontHeight(kFont);
  ASSERT_GT(line, 0);

  const Ink single = FindInk(one_line);
  EXPECT_LT(single.bottom - single.top, line);
  EXPECT_GE(single.right, 79);  // runs off the box's edge, cut there
  const Ink lines = FindInk(wrapped);
  // Two lines of ink span less than two line heights, as the ink of one line is lower than the
  // line, so more than that means at least three lines.
  EXPECT_GT(lines.bottom - lines.top, 2 * line);
  EXPECT_LT(lines.right, 80);
  const Ink upright = FindInk(turned);
  EXPECT_GT(upright.bottom - upright.top, 2 * (upright.right - upright.left));
  const Ink cut = FindInk(clipped);
  // The box starts at (10, 10) and is 30 by 20, so its last column is 39 and its last row 29. Ink
  // beyond them would mean that the text was not cut at its box.
  EXPECT_GE(cut.left, 10);
  EXPECT_LE(cut.right, 39);
  EXPECT_LE(cut.bottom, 29);
}

// The surface keeps the layouts of the texts it drew; one text drawn in
// turn in every way looks in each as it does drawn alone.
TEST(CalendarGraphicsWx, ATextDrawnAgainInOtherWaysLooksAsDrawnAlone) {
  const std::string text = "Release of the sterilizer cycle";
  const CCalendarFont bold("DejaVu Sans", 10, true);
  // Neighbouring cases differ in as little as the box width, the alignment, the reading direction
  // or the weight, so a layout reused for the wrong case shows. The last case repeats the first,
  // to see that nothing drawn in between changed what was kept.
  const struct {
    const CCalendarFont& font;
    uint32_t format;
    int width;
  } cases[] = {
      {kFont, kTextLeft | kTextTop, 200},
      {kFont, kTextLeft | kTextTop | kTextWordBreak, 80},
      {kFont, kTextLeft | kTextTop | kTextWordBreak, 120},
      {kFont, kTextCenter | kTextTop | kTextWordBreak, 80},
      {kFont, kTextRight | kTextTop | kTextRightToLeft, 200},
      {kFont, kTextRight | kTextTop, 200},
      {bold, kTextLeft | kTextTop, 200},
      {kFont, kTextCenter | kTextVerticalCenter | kTextVertical | kTextRightToLeft, 60},
      {kFont, kTextLeft | kTextTop, 200},
  };
  // Each case has a band of 60 rows to itself: case 2 is drawn in rows 120 to 179. The single
  // pictures are as tall as the joint one, so a case lies at the same place in both.
  constexpr int kRow = 60;
  const int height = kRow * static_cast<int>(std::size(cases));
  const auto box = [&](std::size_t i) {
    return CCalendarRectangle(0, kRow * static_cast<int>(i), cases[i].width, kRow);
  };
  const wxImage together = Draw("text_again", 200, height, [&](CCalendarGraphicsWx& g) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      // Measuring first also checks that it leaves nothing behind that alters the drawing after
      // it.
      ASSERT_TRUE(g.MeasureString(text, cases[i].font, cases[i].format));
      g.DrawString(text, cases[i].font, box(i), kBlack, cases[i].format);
    }
  });
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const wxImage alone = Draw("text_again_" + std::to_string(i), 200, height, [&](CCalendarGraphicsWx& g) {
      g.DrawString(text, cases[i].font, box(i), kBlack, cases[i].format);
    });
    ASSERT_FALSE(FindInk(alone).Empty()) << i;
    int differing = 0;
    for (int y = kRow * static_cast<int>(i); y < kRow * static_cast<int>(i + 1); ++y) {
      for (int x = 0; x < 200; ++x) differing += PixelAt(together, x, y) != PixelAt(alone, x, y);
    }
    EXPECT_EQ(differing, 0) << i;
  }
}

// A window keeps its layouts from paint to paint, over bitmaps of either
// depth and a measuring surface between them.
TEST(CalendarGraphicsWx, LayoutsKeptOverPaintsDrawAsFreshOnes) {
  const std::string text = "Release of the sterilizer cycle";
  const auto paint = [&](int depth, CCalendarTextLayouts* layouts) {
    wxBitmap bitmap(160, 60, depth);
    CCalendarGraphicsWx surface;
    // The layouts are handed over before any text is drawn. Without them the surface falls back on
    // its own, which go with it, and that gives the fresh picture to compare with.
    if (layouts) surface.KeepLayoutsIn(*layouts);
    EXPECT_TRUE(surface.BeginBitmap(bitmap));
    EXPECT_TRUE(surface.Clear(kWhite));
    surface.DrawString(text, kFont, CCalendarRectangle(0, 0, 160, 60), kBlack, kTextCenter | kTextWordBreak);
    surface.DrawString("9.3.2013", kFont, CCalendarRectangle(0, 40, 160, 20), kBlue, kTextRight);
    return bitmap.ConvertToImage();
  };
  CCalendarTextLayouts layouts;
  // The depth changes and then comes back, so a layout last used on one kind of bitmap is drawn on
  // the other and then on the first again.
  for (const int depth : {24, 32, 24}) {
    const wxImage kept = paint(depth, &layouts);
    const wxImage fresh = paint(depth, nullptr);
    ASSERT_FALSE(FindInk(kept).Empty()) << depth;
    int differing = 0;
    for (int y = 0; y < fresh.GetHeight(); ++y) {
      for (int x = 0; x < fresh.GetWidth(); ++x) differing += PixelAt(kept, x, y) != PixelAt(fresh, x, y);
    }
    EXPECT_EQ(differing, 0) << depth;
    CCalendarGraphicsWx measuring;
    // The measuring surface uses the same kept layouts on a different drawing, so the next round
    // starts with layouts last touched by something other than a bitmap paint.
    measuring.KeepLayoutsIn(layouts);
    ASSERT_TRUE(measuring.BeginMeasure());
    EXPECT_TRUE(measuring.MeasureString(text, kFont, 0));
  }
}

TEST(CalendarGraphicsWx, MeasuringFollowsTheFont) {
  CCalendarGraphicsWx measuring;
  ASSERT_TRUE(measuring.BeginMeasure());
  const auto regular = measuring.MeasureString("Freigabe", kFont, 0);
  const auto bold = measuring.MeasureString("Freigabe", CCalendarFont("DejaVu Sans", 10, true), 0);
  const auto larger = measuring.MeasureString("Freigabe", CCalendarFont("DejaVu Sans", 20, false), 0);
  ASSERT_TRUE(regular && bold && larger);
  EXPECT_GT(regular->GetWidth(), 0);
  EXPECT_GT(bold->GetWidth(), regular->GetWidth());
  EXPECT_GT(larger->GetHeight(), regular->GetHeight());
  // One unwrapped line is exactly as high as its font, so callers may use either number for a row
  // of text.
  EXPECT_EQ(regular->GetHeight(), measuring.GetFontHeight(kFont));
  EXPECT_TRUE(measuring.GetBounds()->IsEmpty());
}

// A surface with nothing to draw on: no window, or painting not begun.
TEST(CalendarGraphicsWx, ASurfaceWithoutDrawingAnswersNothing) {
  CCalendarGraphicsWx no_window;
  EXPECT_FALSE(no_window.BeginPaint(nullptr));
  CCalendarGraphicsWx never_begun;
  // Both surfaces get the same calls: one whose start failed and one never started. Questions must
  // come back as false, zero, null or empty, and drawing, clipping and ending must do nothing.
  for (CCalendarGraphicsWx* surface : {&no_window, &never_begun}) {
    EXPECT_FALSE(surface->CanDraw());
    EXPECT_FALSE(surface->Clear(kRed));
    EXPECT_EQ(surface->GetFontHeight(kFont), 0);
    EXPECT_FALSE(surface->MeasureString("x", kFont, 0));
    EXPECT_FALSE(surface->CreatePath());
    EXPECT_TRUE(surface->GetBounds()->IsEmpty());
    surface->FillRectangle(kRed, CCalendarRectangle(0, 0, 10, 10));
    surface->DrawString("x", kFont, CCalendarRectangle(0, 0, 10, 10), kBlack, kTextLeft);
    surface->PushClip(CCalendarRectangle(0, 0, 10, 10), CCalendarGraphics::kClipIntersect);
    surface->PopClip();
    surface->EndPaint();
  }
}

// A window painted through the surface's buffer in its paint handler.
class CPaintedWindow : public wxWindow {
 public:
  explicit CPaintedWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY) {
    // This style tells the toolkit that the paint handler covers the whole window, so it does not
    // erase the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      CCalendarGraphicsWx surface;
      // A failed start leaves paints_ as it was, so the test sees it as a paint that never came.
      if (!surface.BeginPaint(this)) return;
      const auto bounds = surface.GetBounds();
      surface.Clear(0xFFA5BFE1);
      // The red runs from column 10 to 11 short of the client width and over rows 10 to 29. Its
      // right end follows the reported bounds, so wrong bounds would show on the screen too.
      surface.FillRectangle(kRed, CCalendarRectangle(10, 10, bounds->GetWidth() - 20, 20));
      surface.EndPaint();
      painted_bounds_.CopyFrom(*bounds);
      // The count goes up last, so once it is above zero the bounds have been recorded as well.
      ++paints_;
    });
  }
  int paints_ = 0;
  CCalendarRectangle painted_bounds_;
};

TEST(CalendarGraphicsWx, PaintsAWindowThroughItsBuffer) {
  wxFrame frame(nullptr, wxID_ANY, "calendar surface", wxDefaultPosition, wxSize(240, 160));
  auto* window = kelo::ui::MakeChildWindow<CPaintedWindow>(&frame);
  frame.Show();
  // Showing the frame does not paint the child at once; the paint event arrives later through the
  // event loop.
  ASSERT_TRUE(WaitUntil([&] { return window->paints_ > 0; }));
  const wxSize client = window->GetClientSize();
  EXPECT_TRUE(window->painted_bounds_.SameNumbers(CCalendarRectangle(0, 0, client.GetWidth(), client.GetHeight())));
  wxImage shown;
  // A finished paint handler does not mean that the screen already shows the result, so the window
  // is captured again until the red appears. The image is checked for validity before a pixel is
  // read from it.
  ASSERT_TRUE(WaitUntil([&] {
    shown = kelo::ui::CaptureWindow(window);
    return shown.IsOk() && Near(PixelAt(shown, 12, 12), kRed, 8);
  }));
  EXPECT_TRUE(Near(PixelAt(shown, 5, 5), 0xFFA5BFE1, 8));
  // For a client width of 240 the red is 220 wide from column 10, so 229 is its last column and
  // 230 is background again. Row 29 is its last row.
  EXPECT_TRUE(Near(PixelAt(shown, client.GetWidth() - 11, 29), kRed, 8));
  EXPECT_TRUE(Near(PixelAt(shown, client.GetWidth() - 10, 29), 0xFFA5BFE1, 8));
  EXPECT_TRUE(Screenshot(&frame, "calendar_graphics_window"));
  frame.Destroy();
}

}  // namespace
}  // namespace kelo::calendar
