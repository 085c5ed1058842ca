#!/bin/sh
# Renders every hint page of the built stages from the game's own scenes with
# build/tools/hint_page (a page is the pop-up, or the room around the object).
# Run from the repo root after a build: tools/hint_pages.sh
set -e
tool=${HINT_PAGE:-build/tools/hint_page}
out=assets/art/hints
mkdir -p "$out"
page() {  # page STAGE NAME PATH: one page, rendered from a fresh save of that stage
  dir=$(mktemp -d)
  "$tool" --stage "$1" --debug --save-dir "$dir" --pop "$3" --out "$out/$2.png"
  rm -rf "$dir"
}
SC=StageSample/Room2/SafeCorner
page Sample Sample_Cabinet StageSample/Room1/Cabinet
page Sample Sample_Door StageSample/Room1/Door
page Sample Sample_Memo $SC/Memo
page Sample Sample_Safe $SC/SafePop
page Sample Sample_Closet $SC/Closet
page Sample Sample_ClearDoor StageSample/Room2/ClearDoor
page Sample Sample_Shelf StageSample/Room1/ShelfCorner/ShelfPop
# The mini room (normal play: blue, red, green).
MR=StageMiniRoom/Room1
page MiniRoom MiniRoom_Shirts $MR/Shirt1
page MiniRoom MiniRoom_Photo $MR/PhotoPop
page MiniRoom MiniRoom_ColorBox $MR/ColorBoxPop
page MiniRoom MiniRoom_ClearDoor $MR/ClearDoor

# The one room's pages.
OR=StageOneRoom/Room1
page OneRoom OneRoom_Toilet $OR/ToiletPop
page OneRoom OneRoom_Nightstand $OR/Nightstand
page OneRoom OneRoom_Sink $OR/SinkPop
page OneRoom OneRoom_Bookshelf $OR/Bookshelf
page OneRoom OneRoom_Lower $OR/LowerPop
page OneRoom OneRoom_Upper $OR/UpperPop
page OneRoom OneRoom_Wardrobe $OR/WardrobePop
page OneRoom OneRoom_Bottle $OR/BottlePop
page OneRoom OneRoom_Window $OR/WindowPop
# The family house (normal play).
page Apart Apart_Note StageApart/Room1/Note
page Apart Apart_Pc StageApart/Room1/PcPop
page Apart Apart_Rack StageApart/Room3/RackPop
page Apart Apart_Bear StageApart/Room1/BearPop
page Apart Apart_Tv StageApart/Room1/TvPop
page Apart Apart_Knobs StageApart/Room2/KnobPop
page Apart Apart_Cupboard StageApart/Room2/TopCupboard
page Apart Apart_Stove StageApart/Room2/StovePop
page Apart Apart_Recipe StageApart/Room2/Recipe
page Apart Apart_Dish StageApart/Room3/DishPop
page Apart Apart_FrontDoor StageApart/Room1/FrontDoor
page Apart Apart_Dresser StageApart/Room3/DresserThing
page Apart Apart_Desk StageApart/Room3/DeskPop
page Apart Apart_Books StageApart/Room1/BookshelfPop
page Apart Apart_Candles StageApart/Room1/CandlePop
page Apart Apart_Socket StageApart/Room2/SocketPop
page Apart Apart_Toaster StageApart/Room2/ToasterPop

# The school (normal play: the letter is for Bomi).
SR=StageSchool
page School School_Photo $SR/Room1/ClassPhotoPop
page School School_LetterLocker $SR/Room2/LetterLockerPop
page School School_Cabinet $SR/Room4/DressCabinet
page School School_Heroine $SR/Room5/Heroine/Visual
page School School_LostFound $SR/Room2/LostAndFound
page School School_Pump $SR/Room6/AirPump
page School School_Soccer $SR/Room6/SoccerBoys/SoccerBoy2
page School School_Gate $SR/Room5/GatePop
page School School_Shoe $SR/Room2/ShoePop
page School School_FloorGap $SR/Room2/FloorGap
page School School_Pennant $SR/Room4/Pennant
page School School_Frame $SR/Room4/FramePop
page School School_RopePair $SR/Room5/RopePair
page School School_ColorLocker $SR/Room2/ColorLockerPop
page School School_WeatherLocker $SR/Room2/WeatherLockerPop
page School School_Plant $SR/Room1/PlantPop
page School School_CodeWindow $SR/Room1/CodeWindowPop
page School School_Cleaner $SR/Room2/CleanerWindowPop
page School School_Hoop $SR/Room5/Hoop
page School School_BookShelf $SR/Room3/ShelfPop
page School School_FlowerBed $SR/Room5/FlowerBed
page School School_Ladder $SR/Room6/ChalkCross
page School School_Egg $SR/Room6/Roof/Nest
page School School_Scales $SR/Room3/ScalesPop
page School School_NumberCabinet $SR/Room3/NumberCabinetPop
page School School_WeightBoy $SR/Room5/WeightBoy
page School School_Tennis $SR/Room6/TennisGirl
page School School_Fireplace $SR/Room3/FirePop
page School School_Chimney $SR/Room5/Chimney
page School School_Globe $SR/Room3/GlobePop
page School School_TeacherCabinet $SR/Room1/TeacherCabinetPop
page School School_TeacherDesk $SR/Room1/TeacherDesk
page School School_Bag $SR/Room1/BagPop
page School School_ExamPaper $SR/Room1/PaperPop
page School School_Blackboard $SR/Room1/BoardPop
page School School_PenHand $SR/Room1/PenHandPop
page School School_Lens $SR/Room1/LensPop
page School School_StickyNotes $SR/Room1/NotesPop
page School School_PencilCase $SR/Room1/PencilCasePop
page School School_Doodle $SR/Room1/DoodlePop

# The alley (normal play: road 2 4 1 3, poster CAFE).
AL=StageAlley/Room1
page Alley Alley_Road $AL/BrickWall
page Alley Alley_Bricks $AL/BrickPop
page Alley Alley_NoticeBoard $AL/NoticeBoard
page Alley Alley_Poster $AL/NoticeBoardPop
page Alley Alley_TrashCan $AL/TrashCanPop
page Alley Alley_Gloves $AL/TrashCanPop
page Alley Alley_PoleCase $AL/PowerPole
page Alley Alley_PowerLines $AL/PowerPolePop
page Alley Alley_Cat $AL/Cat
page Alley Alley_Gate $AL/Gate

# The subway (normal play: map upright, seats penguin, duck, rabbit, bear).
SW=StageSubway/Room1
page Subway Subway_RouteMap $SW/RouteMapPop
page Subway Subway_GiftBox $SW/GiftBoxPop
page Subway Subway_Grandma $SW/Grandma
page Subway Subway_Sleeper $SW/Sleeper
page Subway Subway_Penguin $SW/PenguinGlassPop
page Subway Subway_Seats $SW/SeatStickers
page Subway Subway_StopButton $SW/StopButtonPop
page Subway Subway_CarDoor $SW/CarDoor
# The store's pages (normal play).
page Store Store_MagazinePop StageStore/Aisle/MagazinePop
page Store Store_CandyCasePop StageStore/Aisle/CandyCasePop
page Store Store_StainPop StageStore/Aisle/StainPop
page Store Store_SocketPop StageStore/Counter/SocketPop
page Store Store_RamenNote StageStore/Aisle/RamenNote
page Store Store_RamenPop StageStore/Aisle/RamenPop
page Store Store_ScannerPop StageStore/ScannerPop
page Store Store_SnackZonePop StageStore/Counter/SnackZonePop
page Store Store_TonguePop StageStore/Counter/TonguePop
page Store Store_ExitDoor StageStore/Counter/ExitDoor
page Store Store_DishPop StageStore/Counter/DishPop
page Store Store_WaterMakerPop StageStore/Counter/WaterMakerPop
page Store Store_RiceBallShelf StageStore/Aisle/RiceBallShelf
page Store Store_HotDogFridge StageStore/Counter/HotDogFridge
page Store Store_MicrowavePop StageStore/Counter/MicrowavePop

# Downtown (normal play: the WALK figure, cones 2 1 3, lanterns green red blue yellow, PM 10:30).
page Downtown Downtown_Girl StageDowntown/Room1/CrossroadGirl
page Downtown Downtown_LedPoster StageDowntown/Room1/LedPosterPop
page Downtown Downtown_TrafficLight StageDowntown/Room1/TrafficLightPop
page Downtown Downtown_SideDoor StageDowntown/Room1/SideDoor
page Downtown Downtown_StockRoom StageDowntown/Room2/CabinetKey
page Downtown Downtown_ShopCabinet StageDowntown/Room3/ShopCabinet
page Downtown Downtown_Crosses StageDowntown/Room3/RedCone1
page Downtown Downtown_Roadworks StageDowntown/Room3/RoadworksPop
page Downtown Downtown_HookThread StageDowntown/Room3/HookPop
page Downtown Downtown_Drain StageDowntown/Room1/DrainPop
page Downtown Downtown_Bird StageDowntown/Room1/BirdStep
page Downtown Downtown_Lanterns StageDowntown/Room1/Manhole
page Downtown Downtown_Manhole StageDowntown/Room1/ManholePop
page Downtown Downtown_Mailbox StageDowntown/Room1/MailboxPop
page Downtown Downtown_ClubSign StageDowntown/Room3/ClubDoorPop
page Downtown Downtown_Clock StageDowntown/Room1/ClockPop
page Downtown Downtown_ShopGirl StageDowntown/Room3/ShopGirl
# Downtown pages that show a moment of play, cut from the screenshots the
# downtown walkthrough writes (run `ctest --test-dir build -R walk_downtown$`
# first): pushing a cone from below, the held hook's explain button, the three
# money places, the pause panel's way home and the dress room's suit.
cut() {  # cut SHOT NAME X Y: a 450 px square of build/SHOT.png
  python3 tools/crop_png.py "build/$1.png" "$out/$2.png" "$3" "$4" 450
}
cut downtown_conepush Downtown_ConePush 0 480
cut downtown_hookheld Downtown_HookHeld 0 510
cut downtown_coatpop Downtown_CoatMoney 45 255
cut downtown_manhole Downtown_ManholeMoney 45 255
cut downtown_mailbox Downtown_MailboxMoney 45 255
cut downtown_pause Downtown_PauseTitle 45 255
cut downtown_dressroom Downtown_DressSuit 45 510
page Downtown Downtown_ClubDoor StageDowntown/Room3/ClubDoor
# The club (normal play). Its hall and toilet room are dark: room pages are
# taken with the darkness off (--lit) so that they can be read. Pages of a
# later moment start from a save that tools/hint_saves/club_*.txt plays to.
lit() {  # lit STAGE NAME PATH [SAVE|-] [MORE...]: as page, lit, from a copy of SAVE when given; MORE
  # goes to the tool (--mark PATH rings what the page is about)
  st=$1 name=$2 at=$3 save=${4:--}
  shift 3; [ $# -gt 0 ] && shift
  dir=$(mktemp -d)
  if [ "$save" != - ]; then cp -r "$save"/. "$dir"; fi
  "$tool" --stage "$st" --debug --save-dir "$dir" --lit --pop "$at" --out "$out/$name.png" "$@"
  rm -rf "$dir"
}
game=${GAME:-build/tilescape}
saves=$(mktemp -d)
for s in clearall mouseman exitkey; do
  "$game" --headless --script "tools/hint_saves/club_$s.txt" --seed 1 --save-dir "$saves/$s" >/dev/null
done
CH=StageClub/Hall
CT=StageClub/Toilet
lit Club Club_FuseNote $CH/FuseNotePop
lit Club Club_FuseBox $CH/FuseBoxPop
lit Club Club_Plates $CH/DishStackLeft - --mark $CH/DishStackLeft --mark $CH/SpeakerLeft
lit Club Club_SpeakerLeft $CH/SpeakerLeftPop - --mark $CH/SpeakerLeftPop/PlateBig --mark $CH/SpeakerLeftPop/PlateSmall --mark-size 6
lit Club Club_SpeakerRight $CH/SpeakerRightPop - --mark $CH/SpeakerRightPop/PlateBig --mark $CH/SpeakerRightPop/PlateSmall --mark-size 6
lit Club Club_WashStand $CT/WashStandPop - --at $CT/WashStand --mark $CT/WashStandPop/Slot
lit Club Club_Urinal $CT/UrinalPop - --at $CT/Urinal
lit Club Club_LeftStall $CT/ToiletDoorLeft - --mark $CT/ToiletDoorLeft/Picture
lit Club Club_MiddleStall $CT/ToiletDoorCenter - --mark $CT/ToiletDoorCenter/Picture
lit Club Club_RightStall $CT/ToiletDoorRight - --mark $CT/ToiletDoorRight/Picture
lit Club Club_Mixer $CH/DJBoothPop
lit Club Club_Fridge $CH/BarFridge - --mark $CH/BarFridge
lit Club Club_FloorButtons $CH/FloorButton1 - --mark $CH/FloorButton0 --mark $CH/FloorButton1 --mark $CH/FloorButton2 --mark $CH/FloorButton3 --mark-size 8
lit Club Club_Closet $CH/CleaningCloset - --mark $CH/CleaningCloset
lit Club Club_Stain $CT/WashStandPop - --at $CT/WashStand --mark $CT/WashStandPop/Stain --mark-size 14
lit Club Club_LightDesk $CH/LightDeskPop
lit Club Club_GlowMural $CH/GlowMuralPop
lit Club Club_GuestBoard $CH/GuestBoardPop
lit Club Club_Vending $CH/VendingPop
lit Club Club_Bartender $CH/BarCounter "$saves/clearall" --mark $CH/Bartender
lit Club Club_Shaker $CH/ShakerPop
lit Club Club_KiwiGuest $CH/DrinkerKiwi - --mark $CH/DrinkerKiwi
lit Club Club_PineGuest $CH/DrinkerPine - --mark $CH/DrinkerPine
lit Club Club_SeatLid $CT/ToiletSeatPop "$saves/clearall" --at $CT/ToiletDoorCenter
page Club Club_CheeseSpeaker $CH/SpeakerCheesePop
lit Club Club_MouseHole $CH/MouseHoleZone - --mark $CH/MouseHoleZone
lit Club Club_Helmet $CT/ClearAllZone/Helmet "$saves/clearall" --mark $CT/ClearAllZone/Helmet
lit Club Club_MouseMan $CH/MouseManZone/MouseMan "$saves/mouseman" --mark $CH/MouseManZone/MouseMan
lit Club Club_ArrowUp $CH/DirButtonUp - --mark $CH/DirButtonUp
lit Club Club_DancePad $CH/DancePad - --mark $CH/DancePad/Visual/Floor --mark-size 30
page Club Club_MouseJump $CH/MouseJumpPop
lit Club Club_ExitKey $CH/DancePad/ExitKey "$saves/exitkey" --mark $CH/DancePad/ExitKey
lit Club Club_ClearDoor $CH/ClearDoor - --mark $CH/ClearDoor
rm -rf "$saves"
