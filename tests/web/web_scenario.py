"""The desktop scenarios' record and checks (tests/e2e/scenario.py) with the
page in place of the binary: the first argument is the built site's folder."""
import scenario
from page_player import PageGame


class WebScenario(scenario.Scenario):
    def launch(self, data=None, faketime=None, before=""):
        self.game = PageGame(self.binary, faketime, before)
        return self.game
