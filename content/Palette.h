#pragma once
// The night-workshop palette: deep blue-black, warm light.

#include "platform/Math.h"

namespace palette {
inline constexpr eng::Color kWhite = eng::Color::white();  // a picture in its own colours
inline constexpr eng::Color kUnseen{1, 1, 1, 0};            // a picture its look fades in when it shows
inline constexpr eng::Color kBackground = eng::Color::rgb(0x070b16);
inline constexpr eng::Color kBoardFrame = eng::Color::rgb(0x0e1628);
inline constexpr eng::Color kCellDark = eng::Color::rgb(0x131d33);
inline constexpr eng::Color kCellLight = eng::Color::rgb(0x18233c);
inline constexpr eng::Color kGuide = eng::Color::rgb(0x8095c2, 0.8f);  // dots at 3.8:1 on either cell
inline constexpr eng::Color kCopper = eng::Color::rgb(0xc9824a);
inline constexpr eng::Color kPowerCore = eng::Color::rgb(0xfff1b8);
inline constexpr eng::Color kPowerGlow = eng::Color::rgb(0xffc44d, 0.45f);
inline constexpr eng::Color kInk = eng::Color::rgb(0x2a1a05);
inline constexpr eng::Color kText = eng::Color::rgb(0xe9eefb);
inline constexpr eng::Color kTextDim = eng::Color::rgb(0x8d9bbd);
inline constexpr eng::Color kAccent = eng::Color::rgb(0xffc44d);
inline constexpr eng::Color kCard = eng::Color::rgb(0x141e36);
inline constexpr eng::Color kCardEdge = eng::Color::rgb(0x2b3b63);
inline constexpr eng::Color kSecondaryFace = eng::Color::rgb(0x1a2642, 0.9f);
inline constexpr eng::Color kButtonDisc = eng::Color::rgb(0x1d2a48);
inline constexpr eng::Color kLitGlass = eng::Color::rgb(0xfff3c4);
inline constexpr eng::Color kHint = eng::Color::rgb(0x8fe3ff, 0.8f);
inline constexpr eng::Color kBatteryAura = eng::Color::rgb(0x6fe3a1, 0.18f);
inline constexpr eng::Color kLitPulse = eng::Color::rgb(0xffd86b);
inline constexpr eng::Color kFocus = eng::Color::rgb(0x8fe3ff);           // the keyboard's cursor
inline constexpr eng::Color kWarning = eng::Color::rgb(0xff6a55);         // a bulb with more strands than its number
inline constexpr eng::Color kBlocked = eng::Color::rgb(0xff6a55, 0.85f);  // a laid cable in a refused tap's way
// High contrast: brightness and shape alone tell the states apart.
inline constexpr eng::Color kBlack = eng::Color::rgb(0x000000);  // a count on the warning diamond, a lit bulb's number in high contrast
inline constexpr eng::Color kContrastLit = eng::Color::rgb(0xffffff);
inline constexpr eng::Color kContrastDark = eng::Color::rgb(0x6b7385);
inline constexpr eng::Color kContrastWire = eng::Color::rgb(0x9aa3b5);
}  // namespace palette
