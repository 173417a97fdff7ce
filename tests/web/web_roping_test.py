"""The desktop's roping scenario played in the browser: the chain tied round
the stump, the bull roped and upside down, the "level 2" banner, a new stump
and bull."""
import roping
import roping_test
from web_scenario import WebScenario

if __name__ == "__main__":
    # The player aims from three sightings of the bull within the span; the
    # page's screenshots come slower than the desktop's, so it looks back
    # further.
    # The bull runs straight for several seconds at this clock.
    roping.Track.SPAN = 3.0
    WebScenario("roping").run(roping_test.play)
