"""The desktop's screens scenario played in the browser: title, instructions
and field on their own presses, other keys ignored, Escape ends the game."""
import screens_test
from web_scenario import WebScenario

if __name__ == "__main__":
    WebScenario("screens").run(screens_test.play)
