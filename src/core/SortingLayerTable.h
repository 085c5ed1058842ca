#pragma once
// The game's own sorting layers beyond the runtime's list. The rooms draw
// floor, rugs, walls and wall decor as "Default" at orders -20, -15, -10 and
// -5 (docs/authoring.md), and the hero and room objects from order 0 up, so a
// layer meant to lie between the walls and what stands in the room is a band
// inside "Default".
namespace sorting_layer_table {

// "WallObject": fixed to the wall or falling behind a room object (the ball
// dropping through the hoop). Its orders 0 to 3 sort as "Default" -4 to -1:
// in front of wall decor, behind the hero and the room's objects.
inline constexpr const char* kWallObject = "WallObject";
inline constexpr int kWallObjectOffset = -4;

// Declares the layers above (also at start-up; again after a test's reset).
void Declare();

}  // namespace sorting_layer_table
