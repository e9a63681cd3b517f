// PMFONT.cpp: the fonts of font records: the platform's presentation-parameter font text
// ("points.face") and the Qt font that stands for it.
//
//   FontSizeT            points             FontFaceT          face text   Qt family, hint
//   tiny (-16)           7                  system (1), -1     "Default"   the application font
//   verysmall (-15)      8                  courier (2)        "Courier"   Courier, TypeWriter
//   small (-14)          10                 helvetica (3)      "Helv"      Helvetica, SansSerif
//   medium (-13), -1     14 Courier, else 12  times (4)        "Tms Rmn"   Times, Serif
//   large (-12)          12 Courier, else 14
//   verylarge (-11)      18
//   huge (-10)           24
//
// The font text carries no style; the drawing fonts take the style flags (PMFaceFont).
#include <QtGui/QFont>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "PMINT.h"

namespace {

// Sizes and faces that the records give as -1 count as the defaults.
constexpr FontSizeType kDefaultSize = -1;
constexpr SHORT kDefaultFace = -1;

struct FaceRow {
    SHORT face;
    const char *text;    // the platform's face name
    const char *family;  // what Qt asks the font system for; null: the application font
    QFont::StyleHint hint;
};

constexpr FaceRow kFaces[] = {
    {FontFaceTsystem, "Default", nullptr, QFont::AnyStyle},
    {FontFaceTcourier, "Courier", "Courier", QFont::TypeWriter},
    {FontFaceThelvetica, "Helv", "Helvetica", QFont::SansSerif},
    {FontFaceTtimes, "Tms Rmn", "Times", QFont::Serif},
};

const FaceRow *faceRow(SHORT face)
{
    if (face == kDefaultFace)
        face = FontFaceTsystem;
    for (const FaceRow &row : kFaces)
        if (row.face == face)
            return &row;
    return nullptr;
}

const FaceRow *faceRowOfText(std::string_view text)
{
    for (const FaceRow &row : kFaces)
        if (text == row.text)
            return &row;
    return nullptr;
}

// Points of a size code for a face; 0 for a code outside the table.
int pointsOf(FontSizeType size, SHORT face)
{
    const bool courier = face == FontFaceTcourier;
    switch (size) {
    case FontSizeTtiny: return 7;
    case FontSizeTverysmall: return 8;
    case FontSizeTsmall: return 10;
    case kDefaultSize:
    case FontSizeTmedium: return courier ? 14 : 12;
    case FontSizeTlarge: return courier ? 12 : 14;
    case FontSizeTverylarge: return 18;
    case FontSizeThuge: return 24;
    default: return 0;
    }
}

QFont faceFont(const FaceRow &row, int points)
{
    QFont font = QApplication::font();
    if (row.family) {
        font = QFont(QString::fromLatin1(row.family));
        font.setStyleHint(row.hint);
    }
    if (points > 0)
        font.setPointSize(points);
    return font;
}

}  // namespace

RtnStatus PMBuildPresParamFont(const FONTREC *font, char *text)
{
    if (!font || !text)
        return RtnError;
    const FaceRow *row = faceRow(font->faceType);
    const int points = row ? pointsOf(font->size, row->face) : 0;
    if (!row || points == 0)
        return RtnError;
    std::snprintf(text, PmPresParamFontBytes, "%d.%s", points, row->text);
    return RtnOk;
}

bool PMPresParamFont(const char *text, QFont *font)
{
    if (!text || !font)
        return false;
    const char *dot = std::strchr(text, '.');
    if (!dot || dot == text)
        return false;
    int points = 0;
    for (const char *p = text; p < dot; ++p) {
        if (*p < '0' || *p > '9' || points > 1000)
            return false;
        points = points * 10 + (*p - '0');
    }
    const std::string_view face(dot + 1);
    if (points == 0 || face.empty())
        return false;
    if (const FaceRow *row = faceRowOfText(face)) {
        *font = faceFont(*row, points);
    } else {
        // A face the table does not name: the font system's nearest.
        *font = QFont(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), points);
    }
    return true;
}

bool PMItemFont(const FONTREC *font, QFont *qfont)
{
    char text[PmPresParamFontBytes];
    return PMBuildPresParamFont(font, text) == RtnOk && PMPresParamFont(text, qfont);
}

bool PMFaceFont(SHORT face, FontStyleFlags style, QFont *font)
{
    const FaceRow *row = face == kDefaultFace ? nullptr : faceRow(face);
    if (!row || !font)
        return false;
    *font = faceFont(*row, 0);
    // The platform's default font is asked for without a style.
    if (row->face != FontFaceTsystem) {
        font->setBold(style & FontStyleFbold);
        font->setItalic(style & FontStyleFitalic);
        font->setUnderline(style & FontStyleFunderscore);
    }
    return true;
}
