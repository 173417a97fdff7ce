"""The desktop's roping scenario played in the browser: the chain tied round
the stump, the bull roped and upside down, the "level 2" banner, a new stump
and bull."""
import roping_test
from web_scenario import WebScenario

if __name__ == "__main__":
    WebScenario("roping").run(roping_test.play)
