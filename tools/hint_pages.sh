#!/bin/sh
# Renders every hint page of the built stages from the game's own scenes with
# build/tools/hint_page (a page is the pop-up, or the room around the object).
# Run from the repo root after a build: tools/hint_pages.sh [NAME...] (only the
# named pages when names are given: re-take the pages of changed objects).
# HINT_CHECK=1 only plays the hint saves (tools/hint_saves), pages to HINT_OUT:
# a save that stops fails the run, naming its page (ctest's hint_saves_*).
# HINT_PREFIX=School_ keeps to the pages whose names start so.
set -e
tool=${HINT_PAGE:-build/tools/hint_page}
out=${HINT_OUT:-assets/art/hints}
check=${HINT_CHECK:-}
mkdir -p "$out"
wanted() {  # wanted NAME: the page is asked for (and its name starts with HINT_PREFIX)
  case "$1" in "${HINT_PREFIX:-}"*) ;; *) return 1 ;; esac
  [ -z "$only" ] && return 0
  case " $only " in *" $1 "*) return 0 ;; esac
  return 1
}
only="$*"
page() {  # page STAGE NAME PATH [MORE...]: one page, rendered from a fresh save of that stage
  wanted "$2" || return 0
  [ -n "$check" ] && return 0
  st=$1 name=$2 at=$3
  shift 3
  dir=$(mktemp -d)
  "$tool" --stage "$st" --debug --save-dir "$dir" --pop "$at" --out "$out/$name.png" "$@"
  rm -rf "$dir"
}
play() {  # play STAGE NAME POPUP|- SCRIPT [MORE...]: the close-up POPUP opened on a fresh save,
  # tools/hint_saves/SCRIPT.txt played in it (a code entered, an item used), the page taken
  # at the script's screenshot line (build/hint_SCRIPT.png); MORE goes to the tool (--mark,
  # a further --shot); with - the script walks to its close-up itself
  wanted "$2" || return 0
  st=$1 name=$2 at=$3 scr=$4
  shift 4
  [ "$at" != - ] && set -- --open "$at" "$@"
  dir=$(mktemp -d)
  "$tool" --stage "$st" --debug --seed 1 --save-dir "$dir" --lit \
    --play "tools/hint_saves/$scr.txt" --shot "build/hint_$scr.png" "$out/$name.png" "$@" || stopped "$name" "$scr"
  rm -rf "$dir"
}
stopped() {  # stopped NAME SCRIPT: the save for a page did not play through
  echo "hint_pages: the page $1 was not taken: tools/hint_saves/$2.txt stopped" >&2
  exit 1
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
# A close-up of a room other than the classroom (where a fresh save starts) is
# drawn over its own room (--at).
page School School_Photo $SR/Room1/ClassPhotoPop --mark $SR/Room1/ClassPhotoPop/Frame/Girl1 --mark-size 18
page School School_LetterRoom $SR/Room2/LetterLocker --mark $SR/Room2/LetterLocker
page School School_LetterLocker $SR/Room2/LetterLockerPop --at $SR/Room2/LetterLocker --mark $SR/Room2/LetterLockerPop/Door --mark-size 16
page School School_Cabinet $SR/Room4/DressCabinet --mark $SR/Room4/DressCabinet --mark-size 20
page School School_Heroine $SR/Room5/Heroine/Visual --mark $SR/Room5/Heroine/Visual
page School School_LostFound $SR/Room2/LostAndFound --mark $SR/Room2/LostAndFound
play School School_Pump - school_pump --mark $SR/Room6/AirPump
play School School_Soccer - school_soccer --mark $SR/Room6/SoccerBoys/SoccerBoy1 --mark $SR/Room6/SoccerBoys/SoccerBoy2 \
  --mark $SR/Room6/SoccerBoys/SoccerBoy3
page School School_Gate $SR/Room5/GatePop --at $SR/Room5/Hoop --mark $SR/Room5/GatePop/Gate --mark-size 30
page School School_ShoeRoom $SR/Room2/LacedShoe --mark $SR/Room2/LacedShoe
play School School_Shoe $SR/Room2/ShoePop school_shoe --at $SR/Room2/LacedShoe --mark $SR/Room2/ShoePop/Shoe/Eyelet4 --mark-size 6
page School School_FloorGap $SR/Room2/FloorGap --mark $SR/Room2/FloorGap
play School School_GapKey $SR/Room2/GapPop school_gap --at $SR/Room2/FloorGap --mark $SR/Room2/GapPop/Gap/Key
page School School_Pennant $SR/Room4/PennantPop --at $SR/Room4/PropsHatch --mark $SR/Room4/PennantPop/Frame --mark-size 40
page School School_FrameRoom $SR/Room4/PropsHatch --mark $SR/Room4/PropsHatch
play School School_Frame $SR/Room4/FramePop school_frame --at $SR/Room4/PropsHatch --mark $SR/Room4/FramePop/Board/Piece4
page School School_RopePair $SR/Room5/RopePair --mark $SR/Room5/RopePair --mark-size 20
page School School_ColorRoom $SR/Room2/ColorLocker --mark $SR/Room2/ColorLocker
play School School_ColorLocker $SR/Room2/ColorLockerPop school_color --at $SR/Room2/ColorLocker --mark $SR/Room2/ColorLockerPop/Green \
  --mark $SR/Room2/ColorLockerPop/White --mark-size 8
page School School_WeatherRoom $SR/Room2/WeatherLocker --mark $SR/Room2/WeatherLocker
play School School_WeatherLocker $SR/Room2/WeatherLockerPop school_weather --at $SR/Room2/WeatherLocker --mark $SR/Room2/WeatherLockerPop/Wheel0 \
  --mark $SR/Room2/WeatherLockerPop/Wheel1 --mark $SR/Room2/WeatherLockerPop/Wheel2 --mark-size 8
page School School_PlantRoom $SR/Room1/Plant --mark $SR/Room1/Plant
play School School_Plant $SR/Room1/PlantPop school_plant --mark $SR/Room1/PlantPop/Ladybird/Bug --mark-size 8
page School School_CodeWindowRoom $SR/Room1/CodeWindow --mark $SR/Room1/CodeWindow
play School School_CodeWindow $SR/Room1/CodeWindowPop school_codewindow --mark $SR/Room1/CodeWindowPop/Wheel0 \
  --mark $SR/Room1/CodeWindowPop/Wheel1 --mark $SR/Room1/CodeWindowPop/Wheel2 --mark-size 8
page School School_CleanerRoom $SR/Room2/CleanerWindow --mark $SR/Room2/CleanerWindow
play School School_Cleaner $SR/Room2/CleanerWindowPop school_cleaner --at $SR/Room2/CleanerWindow --mark $SR/Room2/CleanerWindowPop/Cloud \
  --mark $SR/Room2/CleanerWindowPop/Switch --mark-size 9
page School School_Hoop $SR/Room5/Hoop --mark $SR/Room5/Hoop/Picture --mark-size 22
play School School_HoopScore - school_hoop --mark $SR/Room5/Hoop/Board --mark-size 16
page School School_BookShelfRoom $SR/Room3/BookShelf --mark $SR/Room3/BookShelf --mark-size 18
play School School_BookShelf $SR/Room3/ShelfPop school_shelf --at $SR/Room3/BookShelf --mark $SR/Room3/ShelfPop/Shelf/Zone0/Sum \
  --mark $SR/Room3/ShelfPop/Shelf/Zone1/Sum --mark $SR/Room3/ShelfPop/Shelf/Zone2/Sum --mark $SR/Room3/ShelfPop/Shelf/Zone3/Sum \
  --mark-size 7
page School School_FlowerBed $SR/Room5/FlowerBed --mark $SR/Room5/FlowerBed/Pot0 --mark $SR/Room5/FlowerBed/Pot1 \
  --mark $SR/Room5/FlowerBed/Pot2 --mark $SR/Room5/FlowerBed/Pot3 --mark-size 8
page School School_Ladder $SR/Room6/ChalkCross --mark $SR/Room6/ChalkCross
page School School_Egg $SR/Room6/Roof/Nest --mark $SR/Room6/Roof/Nest
play School School_Scales $SR/Room3/ScalesPop school_scales --at $SR/Room3/Scales --mark $SR/Room3/ScalesPop/Scale0 \
  --mark $SR/Room3/ScalesPop/Scale1 --mark $SR/Room3/ScalesPop/Scale2 --mark-size 10
play School School_NumberCabinet $SR/Room3/NumberCabinetPop school_numbercabinet --at $SR/Room3/NumberCabinet --mark $SR/Room3/NumberCabinetPop/Wheel0 \
  --mark $SR/Room3/NumberCabinetPop/Wheel1 --mark $SR/Room3/NumberCabinetPop/Wheel2 --mark-size 8
page School School_WeightBoy $SR/Room5/WeightBoy --mark $SR/Room5/WeightBoy
page School School_Tennis $SR/Room6/TennisGirl --mark $SR/Room6/TennisGirl
play School School_Fireplace $SR/Room3/FirePop school_fire --at $SR/Room3/BookShelf --mark $SR/Room3/FirePop/Hearth --mark-size 30
page School School_Chimney $SR/Room5/Chimney --mark $SR/Room5/Chimney
page School School_GlobeRoom $SR/Room3/Globe --mark $SR/Room3/Globe
play School School_Globe $SR/Room3/GlobePop school_globe --at $SR/Room3/Globe --mark $SR/Room3/GlobePop/Level3/Man --mark-size 12
# The classroom's first steps: where each is, then its close-up as solved.
page School School_Scissors $SR/Room1/Scissors --mark $SR/Room1/Scissors
page School School_BagRoom $SR/Room1/Bag --mark $SR/Room1/Bag
play School School_Bag $SR/Room1/BagPop school_bag --mark $SR/Room1/BagPop/Closed/ZipperTap --mark-size 16
page School School_PaperRoom $SR/Room1/NoticeBoard --mark $SR/Room1/NoticeBoard
play School School_ExamPaper $SR/Room1/PaperPop school_paper --mark $SR/Room1/PaperPop/Paper/Sheet/Place0/Answer \
  --mark $SR/Room1/PaperPop/Paper/Sheet/Place3/Answer --mark $SR/Room1/PaperPop/Paper/Sheet/Place5/Answer --mark-size 8
page School School_BoardRoom $SR/Room1/Blackboard --mark $SR/Room1/Blackboard --mark-size 22
play School School_Blackboard $SR/Room1/BoardPop school_board --mark $SR/Room1/BoardPop/Line0/After0 \
  --mark $SR/Room1/BoardPop/Line0/After2 --mark $SR/Room1/BoardPop/Line1/After0 --mark $SR/Room1/BoardPop/Line1/After2 \
  --mark $SR/Room1/BoardPop/Line2/After0 --mark $SR/Room1/BoardPop/Line2/After1 --mark-size 5 --size 180
page School School_PenHandRoom $SR/Room1/PenHand --mark $SR/Room1/PenHand
play School School_PenHand $SR/Room1/PenHandPop school_penhand --mark $SR/Room1/PenHandPop/Hand/Shake/Picture --mark-size 16
page School School_LensRoom $SR/Room1/LensHolder --mark $SR/Room1/LensHolder
play School School_Lens $SR/Room1/LensPop school_lens --mark $SR/Room1/LensPop/Holder/Lens --mark-size 16
play School School_StickyNotes $SR/Room1/NotesPop school_notes --mark $SR/Room1/NotesPop/Note1 \
  --mark $SR/Room1/NotesPop/Note2 --mark $SR/Room1/NotesPop/Note5 --mark-size 9
page School School_PencilCaseRoom $SR/Room1/PencilCase --mark $SR/Room1/PencilCase
play School School_PencilCase $SR/Room1/PencilCasePop school_pencilcase --mark $SR/Room1/PencilCasePop/Case/Closed/Button --mark-size 9
page School School_DoodleRoom $SR/Room1/Doodle --mark $SR/Room1/Doodle
play School School_Doodle $SR/Room1/DoodlePop school_doodle --mark $SR/Room1/DoodlePop/Sheet --mark-size 30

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
  wanted "$2" || return 0
  [ -n "$check" ] && return 0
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
  wanted "$2" || return 0
  st=$1 name=$2 at=$3 save=${4:--}
  shift 3; [ $# -gt 0 ] && shift
  if [ "$save" != - ]; then made "$save"; save=$saves/$save; fi
  [ -n "$check" ] && return 0
  dir=$(mktemp -d)
  if [ "$save" != - ]; then cp -r "$save"/. "$dir"; fi
  "$tool" --stage "$st" --debug --save-dir "$dir" --lit --pop "$at" --out "$out/$name.png" "$@"
  rm -rf "$dir"
}
playfrom() {  # playfrom SAVE STAGE NAME POPUP SCRIPT [MORE...]: as play, from a copy of SAVE
  wanted "$3" || return 0
  save=$1 st=$2 name=$3 at=$4 scr=$5
  shift 5
  made "$save"
  dir=$(mktemp -d)
  cp -r "$saves/$save"/. "$dir"
  "$tool" --stage "$st" --debug --seed 1 --save-dir "$dir" --lit --open "$at" \
    --play "tools/hint_saves/$scr.txt" --shot "build/hint_$scr.png" "$out/$name.png" "$@" || stopped "$name" "$scr"
  rm -rf "$dir"
}
game=${GAME:-build/tilescape}
saves=$(mktemp -d)
made() {  # made SAVE: plays tools/hint_saves/SAVE.txt into $saves/SAVE, once
  [ -d "$saves/$1" ] && return 0
  "$game" --headless --script "tools/hint_saves/$1.txt" --seed 1 --save-dir "$saves/$1" >/dev/null || stopped "(from $1)" "$1"
}
CH=StageClub/Hall
CT=StageClub/Toilet
lit Club Club_FuseRoom $CH/FuseBox - --mark $CH/FuseBox --mark $CH/FuseNote
play Club Club_FuseBox $CH/FuseBoxPop club_fusebox --mark $CH/FuseBoxPop/Switch0 --mark $CH/FuseBoxPop/Switch2 \
  --mark $CH/FuseBoxPop/Switch3 --mark-size 8
lit Club Club_Plates $CH/DishStackLeft - --mark $CH/DishStackLeft --mark $CH/SpeakerLeft
# The rings are the answer: the marks ring the plates under the holes, never
# the holes (a red ring round a hole was counted as one more).
play Club Club_SpeakerLeft $CH/SpeakerLeftPop club_speaker_left --mark $CH/SpeakerLeftPop/PlateBig --mark $CH/SpeakerLeftPop/PlateSmall --mark-size 7
play Club Club_SpeakerRight $CH/SpeakerRightPop club_speaker_right --mark $CH/SpeakerRightPop/PlateBig --mark $CH/SpeakerRightPop/PlateSmall --mark-size 7
play Club Club_WashStand $CT/WashStandPop club_washstand --at $CT/WashStand --mark $CT/WashStandPop/Slot \
  --mark $CT/WashStandPop/Tap --mark-size 9
play Club Club_Urinal $CT/UrinalPop club_urinal --at $CT/Urinal --mark $CT/UrinalPop/Bowl --mark $CT/UrinalPop/GrayKey --mark-size 9
play Club Club_WashTong $CT/WashStandPop club_washtong --at $CT/WashStand --mark $CT/WashStandPop/Slot \
  --mark $CT/WashStandPop/Tap --mark-size 9
lit Club Club_LeftStall $CT/ToiletDoorLeft - --mark $CT/ToiletDoorLeft/Picture
lit Club Club_MiddleStall $CT/ToiletDoorCenter - --mark $CT/ToiletDoorCenter/Picture
lit Club Club_RightStall $CT/ToiletDoorRight - --mark $CT/ToiletDoorRight/Picture
lit Club Club_MixerRoom $CH/DJBooth - --mark $CH/DJBooth
play Club Club_Mixer - club_mixer --mark $CH/DJBoothPop/Fader0 --mark $CH/DJBoothPop/Fader1 --mark $CH/DJBoothPop/Fader3 --mark-size 8
lit Club Club_Fridge $CH/BarFridge - --mark $CH/BarFridge
lit Club Club_FloorButtons $CH/FloorButton1 - --mark $CH/FloorButton0 --mark $CH/FloorButton1 --mark $CH/FloorButton2 --mark $CH/FloorButton3 --mark-size 8
lit Club Club_Closet $CH/CleaningCloset - --mark $CH/CleaningCloset
lit Club Club_Stain $CT/WashStandPop - --at $CT/WashStand --mark $CT/WashStandPop/Stain --mark-size 14
lit Club Club_LightDeskRoom $CH/LightDesk - --mark $CH/LightDesk
play Club Club_LightDesk - club_lightdesk --mark $CH/LightDeskPop/Button1 --mark $CH/LightDeskPop/Button2 \
  --mark $CH/LightDeskPop/Button5 --mark $CH/LightDeskPop/Button8 --mark $CH/LightDeskPop/Button9 \
  --mark $CH/LightDeskPop/Button10 --mark-size 6
play Club Club_GuestBoard - club_guestboard --mark $CH/GuestBoardPop/Square5 --mark $CH/GuestBoardPop/Square3 \
  --mark $CH/GuestBoardPop/Square4 --mark-size 10 \
  --shot build/hint_club_glowmural.png "$out/Club_GlowMural.png" --mark $CH/GlowMuralPop/FootRed \
  --mark $CH/GlowMuralPop/FootGreen --mark $CH/GlowMuralPop/FootBlue --mark-size 10
play Club Club_Vending - club_vending --mark $CH/VendingPop/Button0 --mark $CH/VendingPop/Button4 \
  --mark $CH/VendingPop/Button2 --mark $CH/VendingPop/Button7 --mark-size 6 \
  --shot build/hint_club_vending2.png "$out/Club_Vending2.png" --mark $CH/VendingPop/Button5 \
  --mark $CH/VendingPop/Button1 --mark $CH/VendingPop/Button6 --mark $CH/VendingPop/Button7 --mark-size 6
lit Club Club_Bartender $CH/BarCounter club_clearall --mark $CH/Bartender
lit Club Club_Shaker $CH/ShakerPop - --mark $CH/ShakerPop/IconRow --mark $CH/ShakerPop/Shaker --mark-size 14 --size 180
lit Club Club_KiwiGuest $CH/DrinkerKiwi - --mark $CH/DrinkerKiwi
lit Club Club_PineGuest $CH/DrinkerPine - --mark $CH/DrinkerPine
playfrom club_clearall Club Club_SeatLid $CT/ToiletSeatPop club_seatlid --at $CT/ToiletDoorCenter --mark $CT/ToiletSeatPop/Cover/Open/Scratch0 \
  --mark $CT/ToiletSeatPop/Cover/Open/Scratch2 --mark $CT/ToiletSeatPop/Cover/Open/Scratch3 --mark $CT/ToiletSeatPop/Cover/Open/Scratch6 --mark $CT/ToiletSeatPop/Cover/Open/Scratch9 --mark $CT/ToiletSeatPop/Cover/Open/Scratch10 --mark-size 5
play Club Club_CheeseSpeaker - club_cheese --mark $CH/SpeakerCheesePop/Button0 --mark $CH/SpeakerCheesePop/Button2 \
  --mark $CH/SpeakerCheesePop/Button3 --mark $CH/SpeakerCheesePop/Button6 --mark $CH/SpeakerCheesePop/Button9 \
  --mark $CH/SpeakerCheesePop/Button10 --mark-size 5
lit Club Club_MouseHole $CH/MouseHoleZone - --mark $CH/MouseHoleZone
lit Club Club_Helmet $CT/ClearAllZone/Helmet club_clearall --mark $CT/ClearAllZone/Helmet
lit Club Club_MouseMan $CH/MouseManZone/MouseMan club_mouseman --mark $CH/MouseManZone/MouseMan
lit Club Club_ArrowUp $CH/DirButtonUp - --mark $CH/DirButtonUp
lit Club Club_DancePad $CH/DancePad - --mark $CH/DancePad/Visual/Floor --mark-size 30
# Taken once a whole round has hopped: every cousin shows its step number.
page Club Club_MouseJump $CH/MouseJumpPop --mark $CH/MouseJumpPop/Tile0 --mark $CH/MouseJumpPop/Tile1 \
  --mark $CH/MouseJumpPop/Tile2 --mark $CH/MouseJumpPop/Tile3 --mark-size 8 --after 3.8
lit Club Club_ExitKey $CH/DancePad/ExitKey club_exitkey --mark $CH/DancePad/ExitKey
lit Club Club_ClearDoor $CH/ClearDoor - --mark $CH/ClearDoor
rm -rf "$saves"
