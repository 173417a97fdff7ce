"""The desktop's game-over scenario played in the browser: nobody ropes the
bull, it escapes, "game over" and "0 roped" show, and a click ends the game
(the page's end state)."""
import game_over_test
from web_scenario import WebScenario

if __name__ == "__main__":
    WebScenario("game-over").run(game_over_test.play)
