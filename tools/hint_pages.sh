#!/bin/sh
# Renders every hint page of the sample stage, the mini room and the one room from the game's own scene with
# build/tools/hint_page (a page is the pop-up, or the room around the object).
# Run from the repo root after a build: tools/hint_pages.sh
set -e
tool=${HINT_PAGE:-build/tools/hint_page}
out=assets/art/hints
mkdir -p "$out"
page() {  # page NAME PATH
  dir=$(mktemp -d)
  "$tool" --stage Sample --debug --save-dir "$dir" --pop "$2" --out "$out/$1.png"
  rm -rf "$dir"
}
SC=StageSample/Room2/SafeCorner
page Sample_Cabinet StageSample/Room1/Cabinet
page Sample_Door StageSample/Room1/Door
page Sample_Memo $SC/Memo
page Sample_Safe $SC/SafePop
page Sample_Closet $SC/Closet
page Sample_ClearDoor StageSample/Room2/ClearDoor
page Sample_Shelf StageSample/Room1/ShelfCorner/ShelfPop
# The mini room (normal play: blue, red, green).
minipage() {  # minipage NAME PATH
  dir=$(mktemp -d)
  "$tool" --stage MiniRoom --debug --save-dir "$dir" --pop "$2" --out "$out/$1.png"
  rm -rf "$dir"
}
MR=StageMiniRoom/Room1
minipage MiniRoom_Shirts $MR/Shirt1
minipage MiniRoom_Photo $MR/PhotoPop
minipage MiniRoom_ColorBox $MR/ColorBoxPop
minipage MiniRoom_ClearDoor $MR/ClearDoor

# The one room's pages.
one() {  # one NAME PATH
  dir=$(mktemp -d)
  "$tool" --stage OneRoom --debug --save-dir "$dir" --pop "$2" --out "$out/OneRoom_$1.png"
  rm -rf "$dir"
}
OR=StageOneRoom/Room1
one Toilet $OR/ToiletPop
one Nightstand $OR/Nightstand
one Sink $OR/SinkPop
one Bookshelf $OR/Bookshelf
one Lower $OR/LowerPop
one Upper $OR/UpperPop
one Wardrobe $OR/WardrobePop
one Bottle $OR/BottlePop
one Window $OR/WindowPop
# The family house (normal play).
apartpage() {  # apartpage NAME PATH
  dir=$(mktemp -d)
  "$tool" --stage Apart --debug --save-dir "$dir" --pop "$2" --out "$out/$1.png"
  rm -rf "$dir"
}
apartpage Apart_Note StageApart/Room1/Note
apartpage Apart_Pc StageApart/Room1/PcPop
apartpage Apart_Rack StageApart/Room3/RackPop
apartpage Apart_Bear StageApart/Room1/BearPop
apartpage Apart_Tv StageApart/Room1/TvPop
apartpage Apart_Knobs StageApart/Room2/KnobPop
apartpage Apart_Cupboard StageApart/Room2/TopCupboard
apartpage Apart_Stove StageApart/Room2/StovePop
apartpage Apart_Recipe StageApart/Room2/Recipe
apartpage Apart_Dish StageApart/Room3/DishPop
apartpage Apart_FrontDoor StageApart/Room1/FrontDoor
apartpage Apart_Dresser StageApart/Room3/DresserThing
apartpage Apart_Desk StageApart/Room3/DeskPop
