// The player's appearance: its record, the page's colour table, its defaults and its file.
#pragma once

#include "common/color.h"

#include <cstdio>
#include <string>

namespace Ui
{

//! How the astronaut looks
struct GamerPerso
{
    int face = 0;                //!< face model, 0 to HUMAN_FACE_COUNT - 1
    int glasses = 0;             //!< glasses model, 0 none to HUMAN_GLASSES_MAX
    Gfx::Color colorHair;        //!< components 0 to 1, as every colour here
    Gfx::Color colorCombi;       //!< the suit
    Gfx::Color colorBand;        //!< the suit's band
};

//! Rows of the swatch table: hair 0-9, suit 10-19, band 20-29; the page shows nine of each
const int PERSO_COLOR_ROWS = 30;
//! The swatches a page shows of each group (the group's tenth row, black, is not shown)
const int PERSO_SWATCHES = 9;
//! The colour table of the swatches, red, green and blue 0 to 255
extern const int perso_color[PERSO_COLOR_ROWS][3];

//! The colours agree to within 0.01 in red, green and blue (alpha is not compared): the
//! defaults, divided by 256, still match the swatches, divided by 255
bool EqColor(const Gfx::Color& a, const Gfx::Color& b);

//! A face or glasses number the astronaut's models have: a number from outside names no model
int ClampPersoFace(int face);
int ClampPersoGlasses(int glasses);

//! The default look of the record's face: glasses and hair by face, suit and band for all; the
//! three alphas 0
void DefaultPerso(GamerPerso& perso);

//! The two lines of the appearance file: "Head face=.. glasses=.. hair=r;g;b;a" and
//! "Body combi=r;g;b;a band=r;g;b;a", colours with two decimals. The caller holds the "C"
//! numeric locale.
std::string FormatGamerPerso(const GamerPerso& perso);

//! Reads the appearance file's lines over \a perso: a "Head" line gives face, glasses and hair,
//! a "Body" line the suit and band; other lines are ignored, a missing value reads 0 (a colour
//! transparent black). Face and glasses are held to the models there are and colours to 0..1
//! (a damaged file would name a model that does not exist or paint with NaN). The caller holds
//! the "C" numeric locale.
void ReadGamerPersoFile(std::FILE* file, GamerPerso& perso);

} // namespace Ui
