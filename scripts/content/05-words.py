# The content set: shared words and text helpers. Run through scripts/gen-content.py, in file-name order, in one namespace.
LANGS = ("en", "ko", "jp", "tw", "pt")


def text5(key, words):
    """Names a text key with its text in every language: words is (en, ko, jp, tw, pt)."""
    en, ko, jp, tw, pt = words
    return text(key, en, ko=ko, jp=jp, tw=tw, pt=pt)


def fill(words, *args, **named):
    """The five texts of words, each formatted with the same arguments."""
    return tuple(w.format(*args, **named) for w in words)


ATTRIBUTE_WORDS = {
    "White": ("Light", "빛", "光", "光", "Luz"), "Black": ("Shadow", "어둠", "闇", "暗", "Sombra"),
    "Blue": ("Water", "물", "水", "水", "Água"), "Red": ("Fire", "불", "火", "火", "Fogo"),
    "Yellow": ("Earth", "대지", "大地", "大地", "Terra"),
}
CLASS_WORDS = {
    "Tanker": ("guardian", "수호자", "守護者", "守護者", "guardião"),
    "Melee": ("warrior", "전사", "戦士", "戰士", "guerreira"),
    "Ranger": ("archer", "궁수", "射手", "射手", "arqueira"),
    "Support": ("healer", "치유사", "癒し手", "治癒師", "curandeira"),
}


def korean_topic(name):
    """The topic particle after a Korean word: 은 after a final consonant, 는 after a vowel."""
    last = ord(name[-1]) - 0xAC00
    return "은" if 0 <= last < 11172 and last % 28 else "는"


# "the power of ..." in each language's own phrase
POWER_OF = {
    "White": ("light", "빛", "光", "光明", "da luz"), "Black": ("shadow", "어둠", "闇", "暗影", "das sombras"),
    "Blue": ("water", "물", "水", "水", "da água"), "Red": ("fire", "불꽃", "炎", "火焰", "do fogo"),
    "Yellow": ("earth", "대지", "大地", "大地", "da terra"),
}
CLASS_STORY = {
    "Tanker": ("{n} holds the front line and shields allies with the power of {a}.",
               "{n}{t} {a}의 힘으로 최전선을 지키며 동료를 보호합니다.",
               "{n}は{a}の力で最前線に立ち、仲間を守る。",
               "{n}以{a}之力堅守前線，保護同伴。",
               "{n} segura a linha de frente e protege os aliados com o poder {a}."),
    "Melee": ("{n} charges into the fray, striking with the power of {a}.",
              "{n}{t} {a}의 힘을 담아 적진 한가운데로 뛰어듭니다.",
              "{n}は{a}の力をまとい、敵陣へ切り込む。",
              "{n}挾帶{a}之力，衝入敵陣。",
              "{n} avança contra os inimigos golpeando com o poder {a}."),
    "Ranger": ("{n} strikes from afar with shots charged by the power of {a}.",
               "{n}{t} {a}의 기운을 실은 공격으로 멀리서 적을 쓰러뜨립니다.",
               "{n}は{a}の力を込めた一撃で、遠くの敵を射抜く。",
               "{n}以蘊含{a}之力的攻擊，從遠方擊倒敵人。",
               "{n} ataca de longe com disparos carregados com o poder {a}."),
    "Support": ("{n} tends to allies with the power of {a}.",
                "{n}{t} {a}의 힘으로 동료를 돌보고 치유합니다.",
                "{n}は{a}の力で仲間を癒し、支える。",
                "{n}以{a}之力照料並治癒同伴。",
                "{n} cuida dos aliados com o poder {a}."),
}


def story(names, attribute, hero_class):
    """A hero's one-line story in every language, from its names (en, ko, jp, tw, pt)."""
    return tuple(line.format(n=names[i], a=POWER_OF[attribute][i], t=korean_topic(names[1]))
                 for i, line in enumerate(CLASS_STORY[hero_class]))


def korean_subject(word):
    """The subject particle after a Korean word: 이 after a final consonant, 가 after a vowel."""
    last = ord(word[-1]) - 0xAC00
    return "이" if 0 <= last < 11172 and last % 28 else "가"
