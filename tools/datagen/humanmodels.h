// The astronaut's and the technician's models: the suits of the three options, the heads with the player's four faces (with and without helmet), the technician's head, nine pairs of glasses, the limbs and the tool, with "human.png" and "face01.png" to "face04.png".
#pragma once

#include "modelset.h"
#include "swatches.h"

#include <utility>

namespace DataGen
{

//! Every model of the family, and its textures. "human.png" has the suit in the colour the
//! appearance recolours to the player's suit (0.8046875, 0.8046875, 0.796875) and the band in
//! the exact colour recoloured to his band (0.99609375, 0.515625, 0.00390625); what must keep
//! its colour lies in the two corners the recolouring leaves out. Each face texture has the hair
//! in its face's reference colour and the eyes and mouth in the rectangle left out.
std::vector<ModelRecipe> BuildHumanModels();
std::vector<TextureFile> HumanTextures();

//! What the appearance's recolouring does to a swatch of "human.png"
enum class Recolour
{
    SUIT,  //!< takes the player's suit colour
    BAND,  //!< takes the player's band colour
    KEPT,  //!< keeps its own
};
//! Every swatch of "human.png" with what the recolouring does to it
std::vector<std::pair<Swatch, Recolour>> HumanTextureSwatches();
//! A face texture's plain hair, which the hair's shapes are painted with and the recolouring
//! turns into the player's hair, and its plain skin (nose, ears, neck), which it leaves alone
Swatch FaceHair(int face);
Swatch FaceSkin(int face);

} // namespace DataGen
