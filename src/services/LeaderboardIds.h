#pragma once
// Leaderboard ids of the games service, one per stage (a reference copy: the
// stage table's leaderBoardID_AOS is what reports use).
class LeaderboardIds {
 public:
  static constexpr const char* leaderboard_subway_clear_time = "lb.Subway.ClearTime";
  static constexpr const char* leaderboard_one_room_clear_time = "lb.OneRoom.ClearTime";
  static constexpr const char* leaderboard_downtown_clear_time = "lb.Downtown.ClearTime";
  static constexpr const char* leaderboard_store_clear_time = "lb.Store.ClearTime";
  static constexpr const char* leaderboard_family_house_clear_time = "lb.Apart.ClearTime";
  static constexpr const char* leaderboard_school_clear_time = "lb.School.ClearTime";
  static constexpr const char* leaderboard_mini_room_clear_time = "lb.MiniRoom.ClearTime";
  static constexpr const char* leaderboard_club_clear_time = "lb.Club.ClearTime";
  static constexpr const char* leaderboard_alley_clear_time = "lb.Alley.ClearTime";
  static constexpr const char* leaderboard_tutorial_clear_time = "lb.Tutorial.ClearTime";
};
