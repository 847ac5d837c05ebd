"""Prints what python3-icalendar reads in a calendar file, one line per fact:

    calendar VERSION 2.0
    calendar X-WR-CALNAME GARAGIONA scadenze
    event 20250131-bollo-...@garagiona
      DTSTART date 2025-01-31
      DTEND date 2025-02-01
      SUMMARY Bollo AB123CD (Fiat Panda) - Bollo 2025
      DESCRIPTION Veicolo: ...|Categoria: ...   (line breaks shown as |)
      alarm DISPLAY -7 days, 9:00:00

Texts are shown unescaped, as the reader gives them.
"""
import datetime
import sys

import icalendar


def text(value):
    return str(value).replace("\n", "|")


def when(value):
    day = value.dt
    if isinstance(day, datetime.datetime):
        return "datetime " + day.isoformat()
    return "date " + day.isoformat()


def main(path):
    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    out = []
    for name in ("VERSION", "PRODID", "CALSCALE", "NAME", "X-WR-CALNAME", "DESCRIPTION",
                 "X-WR-CALDESC"):
        if name in calendar:
            out.append(f"calendar {name} {text(calendar[name])}")
    for event in calendar.walk("VEVENT"):
        out.append(f"event {event['UID']}")
        out.append(f"  DTSTAMP {when(event['DTSTAMP'])}")
        out.append(f"  DTSTART {when(event['DTSTART'])}")
        out.append(f"  DTEND {when(event['DTEND'])}")
        out.append(f"  SUMMARY {text(event['SUMMARY'])}")
        out.append(f"  DESCRIPTION {text(event['DESCRIPTION'])}")
        out.append(f"  CATEGORIES {','.join(str(c) for c in event['CATEGORIES'].cats)}")
        out.append(f"  TRANSP {event['TRANSP']}")
        for alarm in event.walk("VALARM"):
            out.append(f"  alarm {alarm['ACTION']} {alarm['TRIGGER'].dt} {text(alarm['DESCRIPTION'])}")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
